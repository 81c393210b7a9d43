// main() of every test program of the game: the same start-up wiring as the game's, so a seam
// left unbound stops the program here, naming it, before any test runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "startup/Wiring.h"

int main(int argc, char** argv) {
    // The tests' clock stands in China, where the game's days turn: a timer to midnight reads the
    // same hours whether the program runs under ctest or on its own.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    if (!Startup::WireGameOrReport()) return 1;
    return RUN_ALL_TESTS();
}

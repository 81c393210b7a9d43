// main() of every test program of the game: the same start-up wiring as the game's, so a seam
// left unbound stops the program here, naming it, before any test runs.
#include <gtest/gtest.h>

#include "startup/Wiring.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!Startup::WireGameOrReport()) return 1;
    return RUN_ALL_TESTS();
}

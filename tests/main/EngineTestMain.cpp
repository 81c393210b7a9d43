// main() of the engine's test program: the engine's own types, as the game's wiring starts with.
#include <gtest/gtest.h>

#include "engine/runtime/EngineTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::RegisterEngineTypes();
    return RUN_ALL_TESTS();
}

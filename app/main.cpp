// Entry point of the game. Start-up grows with the engine and the game.
#include "engine/runtime/Log.h"

int main(int argc, char** argv) {
    engine::Log::Info("zorbits: starting");
    return 0;
}

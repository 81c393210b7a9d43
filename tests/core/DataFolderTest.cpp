// The game itself, started headless for a few frames: the save lands in the data folder named
// by the settings file, the environment or the flag, the later overriding the earlier.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Start {
    const char* name;
    bool inFile;       // settings.json names <root>/file
    bool inEnvironment;  // ZORBITS_DATA_DIR names <root>/env
    bool asFlag;       // --data-dir <root>/flag
    const char* expected;  // the folder that gets the save
};

// Runs the game with a home of its own; its exit status.
int RunGame(const std::filesystem::path& root, const Start& start) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("HOME", root.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
        // Nothing listens there: the start's requests fail at once.
        ::setenv("ZORBITS_SERVER_URL", "http://127.0.0.1:9", 1);
        if (start.inEnvironment) ::setenv("ZORBITS_DATA_DIR", (root / "env").c_str(), 1);
        else ::unsetenv("ZORBITS_DATA_DIR");
        std::vector<std::string> args = {ZORBITS_GAME_BINARY, "--headless", "--frames", "30"};
        if (start.asFlag) args.insert(args.end(), {"--data-dir", (root / "flag").string()});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolder, TheFileTheEnvironmentAndTheFlagEachNameIt) {
    const Start starts[] = {
        {"nothing set", false, false, false, "share/zorbits"},
        {"the file", true, false, false, "file"},
        {"the environment", false, true, false, "env"},
        {"the flag", false, false, true, "flag"},
        {"the environment over the file", true, true, false, "env"},
        {"the flag over both", true, true, true, "flag"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        TempDir home{"zorbits-start"};
        const std::filesystem::path root = home.path();
        std::filesystem::create_directories(root / "config/zorbits");
        if (start.inFile) std::ofstream(root / "config/zorbits/settings.json") << R"({"data_dir": ")" << (root / "file").string() << R"("})";
        ASSERT_EQ(RunGame(root, start), 0);
        for (const char* folder : {"share/zorbits", "file", "env", "flag"})
            EXPECT_EQ(std::filesystem::exists(root / folder / "SaveFile.sav"), std::string(folder) == start.expected) << folder;
    }
}

}  // namespace

// The game itself, started headless for a few frames: the save lands in the data folder named
// by the settings file, the environment or the flag, the later overriding the earlier; every
// setting the README names is taken as a flag.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataFolderLock.h"
#include "support/LocalServer.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

namespace {

struct Start {
    const char* name;
    bool inFile;       // settings.json names <root>/file
    bool inEnvironment;  // ZORBITS_DATA_DIR names <root>/env
    bool asFlag;       // --data-dir <root>/flag
    const char* expected;  // the folder that gets the save
};

// The environment the game starts with: this process's own, with `set` put over it and the
// names in `unset` left out.
std::vector<std::string> GameEnvironment(const std::vector<std::pair<std::string, std::string>>& set,
                                         const std::vector<std::string>& unset) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        const auto named = [&](std::string_view n) { return n == name; };
        if (std::none_of(set.begin(), set.end(), [&](const auto& s) { return named(s.first); }) &&
            std::none_of(unset.begin(), unset.end(), named))
            env.emplace_back(entry);
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the game with a home of its own, with `extra` after the usual flags and its log in
// `log` when given; its process. Everything the child needs is made before the fork: the test
// process has the local server's threads, and a child of a threaded process that allocates
// before it execs can wait forever on a lock a thread held at the fork.
pid_t StartGame(const std::filesystem::path& root, const Start& start, const std::vector<std::string>& extra = {},
                const std::filesystem::path& log = {}) {
    std::vector<std::pair<std::string, std::string>> set = {
        {"HOME", root.string()},
        {"XDG_CONFIG_HOME", (root / "config").string()},
        {"XDG_DATA_HOME", (root / "share").string()},
        // Nothing listens there: the start's requests fail at once.
        {"ZORBITS_SERVER_URL", "http://127.0.0.1:9"},
    };
    if (start.inEnvironment) set.emplace_back("ZORBITS_DATA_DIR", (root / "env").string());
    std::vector<std::string> env = GameEnvironment(set, {"ZORBITS_DATA_DIR"});
    std::vector<std::string> args = {ZORBITS_GAME_BINARY, "--headless", "--frames", "30"};
    if (start.asFlag) args.insert(args.end(), {"--data-dir", (root / "flag").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    const std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    const std::string logFile = log.string();

    const pid_t child = ::fork();
    if (child == 0) {
        if (!logFile.empty()) {
            const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(126);
            ::dup2(fd, STDERR_FILENO);
            ::dup2(fd, STDOUT_FILENO);
        }
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

// The game's exit status; -1 when it did not exit (a game that hangs is ended after two
// minutes, so that the test reports it instead of hanging too).
int WaitForGame(pid_t child) {
    int status = 0;
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 120000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        ::usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunGame(const std::filesystem::path& root, const Start& start, const std::vector<std::string>& extra = {},
            const std::filesystem::path& log = {}) {
    return WaitForGame(StartGame(root, start, extra, log));
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const Start kInFlagFolder{"the flag's folder", false, false, true, "flag"};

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

// The README's settings as flags, in both spellings it uses: each is read, none is "ignored";
// a flag no setting has still is.
TEST(DataFolder, EverySettingTheReadmeListsIsTakenAsAFlag) {
    TempDir home{"zorbits-flags"};
    const std::filesystem::path root = home.path();
    std::filesystem::create_directories(root / "config/zorbits");
    const std::vector<std::string> settings = {
        "--server_url", "http://127.0.0.1:9", "--http_timeout_seconds", "2", "--save_pass_phrase", "another phrase",
        "--score_aes_key", "0123456789abcdef0123456789abcdef", "--score_aes_iv", "0123456789abcdef",
        "--analytics_url", "http://127.0.0.1:9/events", "--font_path", (root / "no-font.ttf").string(),
        "--ad_provider", "grant", "--ad_load_seconds", "1", "--ad_length_seconds", "1",
        "--lan_server_url", "http://127.0.0.1:9", "--store_app_id", "zorbits.test", "--notch-height", "88",
        "--data_dir", (root / "flagged").string(), "--no-such-setting", "x"};
    const std::filesystem::path log = root / "run.log";
    ASSERT_EQ(RunGame(root, Start{"settings as flags", false, false, false, ""}, settings, log), 0);
    std::ifstream in(log);
    std::string line;
    std::vector<std::string> ignored;
    while (std::getline(in, line))
        if (line.find("ignoring") != std::string::npos) ignored.push_back(line);
    ASSERT_EQ(ignored.size(), 1u) << (ignored.empty() ? std::string("nothing ignored") : ignored.front());
    EXPECT_NE(ignored.front().find("--no-such-setting"), std::string::npos) << ignored.front();
    EXPECT_TRUE(std::filesystem::exists(root / "flagged" / "SaveFile.sav")) << "--data_dir is read";
}

// Whether `text` shows up in the log within `ms` milliseconds.
bool Logs(const std::filesystem::path& log, const std::string& text, int ms = 60000) {
    for (int waited = 0; waited < ms; ++waited) {
        if (ReadText(log).find(text) != std::string::npos) return true;
        ::usleep(1000);
    }
    return false;
}

// The game's files are opened as the save is: a FIFO, a folder, a file of a gigabyte or a link
// to an endless device at their names neither holds the start nor fills memory. The stored
// settings are read before the first scene, the local map once the game reaches its main
// scene (which takes the server's answer); each is logged, set aside, and the game plays on
// defaults. The events file is only written when the player acts: it waits there untouched.
TEST(DataFolder, GameFilesAsAFifoAFolderAHugeFileOrADeviceDoNotHoldTheStart) {
    LocalServer server;
    ASSERT_GT(server.Port(), 0);
    for (const OddFile& kind : kOddFiles) {
        SCOPED_TRACE(kind.name);
        TempDir home{"zorbits-files"};
        const std::filesystem::path root = home.path(), data = root / "flag";
        std::filesystem::create_directories(data);
        for (const char* name : {"prefs.json", "LocalData.cfg", "analytics.jsonl"}) kind.make(data / name);
        const std::filesystem::path log = root / "run.log";
        const pid_t game = StartGame(root, kInFlagFolder, {"--frames", "100000000", "--server_url", server.BaseUrl()}, log);
        const bool mapRead = Logs(log, "LocalData.cfg cannot be read, starting with an empty map: it " + std::string(kind.logged));
        ::kill(game, SIGTERM);
        ASSERT_EQ(WaitForGame(game), 0) << ReadText(log);
        const std::string logged = ReadText(log);
        EXPECT_TRUE(mapRead) << logged;
        EXPECT_NE(logged.find("prefs.json " + std::string(kind.logged)), std::string::npos) << logged;
        EXPECT_NE(logged.find("; starting with no stored settings (kept as "), std::string::npos) << logged;
        EXPECT_TRUE(std::filesystem::exists(data / "SaveFile.sav")) << "the game went on to its first save";
        EXPECT_EQ(ReadText(data / "LocalData.cfg"), "{}") << "a fresh map written at the end";
    }
}

// A second game on a folder another game is playing on says so and exits, writing nothing;
// the first plays on. A temporary file that an earlier second writer left is cleaned.
TEST(DataFolder, ASecondGameOnAFolderInUseExitsAndLosesNothing) {
    TempDir home{"zorbits-two"};
    const std::filesystem::path root = home.path(), data = root / "flag";
    ASSERT_EQ(RunGame(root, kInFlagFolder), 0);
    const std::filesystem::path stale = data / "SaveFile.sav.tmp-0123abcd";
    std::ofstream(stale) << "left by a second writer";

    const pid_t first = StartGame(root, kInFlagFolder, {"--frames", "100000000"}, root / "first.log");
    // Until the first game is under way (it takes the folder before it says it is starting).
    Logs(root / "first.log", "zorbits: starting");
    std::string problem;
    EXPECT_FALSE(DataFolderLock::Take(data, problem));
    ASSERT_NE(problem.find("is in use by another game"), std::string::npos) << problem;
    const std::filesystem::path log = root / "second.log";
    const std::string before = ReadText(data / "SaveFile.sav");
    EXPECT_EQ(RunGame(root, kInFlagFolder, {}, log), 3);
    EXPECT_NE(ReadText(log).find("zorbits: the data folder " + data.string() + " is in use by another game; exiting"),
              std::string::npos)
        << ReadText(log);
    EXPECT_EQ(ReadText(log).find("starting"), std::string::npos) << "it never started";

    ::kill(first, SIGTERM);
    EXPECT_EQ(WaitForGame(first), 0);
    EXPECT_FALSE(std::filesystem::exists(stale)) << "cleaned by the first game's start";
    EXPECT_FALSE(before.empty());
    EXPECT_TRUE(std::filesystem::exists(data / "SaveFile.sav"));
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace

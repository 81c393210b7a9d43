#include "engine/runtime/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/net/HttpTransport.h"
#include "engine/render/Font.h"
#include "engine/runtime/RegularFile.h"
#include "engine/runtime/Log.h"

using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zb_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Settings::Clear();
        engine::Log::SetSink([this](const engine::LogRecord& r) { logs.push_back(r.message); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        Settings::Clear();
        for (const char* key : Settings::kKeys) ::unsetenv(Settings::EnvName(key).c_str());
        std::filesystem::remove_all(dir);
    }
    void WriteFile(const std::string& text) { std::ofstream(dir / "settings.json") << text; }

    std::size_t LogsWith(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& line : logs) n += line.find(part) != std::string::npos;
        return n;
    }

    std::filesystem::path dir;
    std::vector<std::string> logs;
};

TEST_F(SettingsTest, FlagsOverrideEnvironmentOverridesFile) {
    WriteFile(R"({"server_url":"http://file","http_timeout_seconds":4,"data_dir":"/from/file"})");
    ::setenv("ZORBITS_SERVER_URL", "http://env", 1);
    const char* argv[] = {"zorbits", "--headless", "--data-dir", "/from/flag", "--frames", "10"};
    Settings::Load(dir, 6, const_cast<char**>(argv));
    EXPECT_EQ(Settings::GetString(Settings::kServerUrl, ""), "http://env");
    EXPECT_DOUBLE_EQ(Settings::GetDouble(Settings::kHttpTimeoutSeconds, 10), 4.0);
    EXPECT_EQ(Settings::DataDir(), "/from/flag");
    EXPECT_EQ(Settings::GetInt("frames", 0), 10);
    EXPECT_FALSE(Settings::Get("headless_extra").has_value());
}

TEST_F(SettingsTest, DamagedFileIsLoggedAndIgnored) {
    WriteFile("{ not json");
    Settings::Load(dir);
    EXPECT_EQ(Settings::GetString(Settings::kServerUrl, "http://127.0.0.1:9201"), "http://127.0.0.1:9201");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("settings.json"), std::string::npos);
}

// A damaged file is reported by where it breaks, never by what it holds: the parser's own
// message quotes the text it read, pass phrase and all.
TEST_F(SettingsTest, ADamagedFileIsReportedByLineAndColumnOnly) {
    const struct {
        std::string text, where;
    } cases[] = {
        {"{\"save_pass_phrase\": \"MySecretPhrase123\tx\"}", "line 1, column 40"},
        {"{\n  \"save_pass_phrase\": \"MySecretPhrase123\",\n  \"x\": MySecretPhrase123\n}", "line 3, column 8"},
        {"{\"save_pass_phrase\": \"MySecretPhrase123", "line 1, column 40"},
        {"[\"MySecretPhrase123\"]", "does not hold an object"},
    };
    for (const auto& c : cases) {
        logs.clear();
        Settings::Clear();
        WriteFile(c.text);
        Settings::Load(dir);
        EXPECT_FALSE(Settings::Get(Settings::kSavePassPhrase)) << c.text;
        ASSERT_EQ(logs.size(), 1u) << c.text;
        EXPECT_NE(logs[0].find(c.where), std::string::npos) << logs[0];
        EXPECT_EQ(logs[0].find("MySecret"), std::string::npos) << logs[0];
    }
}

// Only a regular file is read: a FIFO (no writer ever comes), a device or a folder at the
// settings' name is reported and the defaults are used, at once.
TEST_F(SettingsTest, ASettingsFileThatIsNoFileIsIgnoredWithoutWaiting) {
    const auto file = dir / "settings.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    Settings::Load(dir);
    EXPECT_EQ(LogsWith("is not a file"), 1u);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    Settings::Load(dir);
    EXPECT_EQ(LogsWith("is not a file"), 2u);
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/zero", file);
    Settings::Load(dir);
    EXPECT_EQ(LogsWith("is not a file"), 3u);
}

// A value of megabytes is kept once: reading it does not copy it.
TEST_F(SettingsTest, FindGivesTheStoredValueWithoutACopy) {
    Settings::Set(Settings::kFontPath, std::string(8 << 20, 'a'));
    const std::string* first = Settings::Find(Settings::kFontPath);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Settings::Find(Settings::kFontPath), first);
    EXPECT_EQ(first->size(), std::size_t{8} << 20);
    EXPECT_EQ(Settings::Find("unset_key"), nullptr);
}

// A font_path that is no font falls back to the bundled font, said once, with the value
// shortened: a FIFO does not hang the open, a file or a folder does not leave screens blank.
TEST_F(SettingsTest, AFontPathThatIsNoFontFallsBackToTheBundledFont) {
    if (!engine::IsRegularFile(engine::Font::kDefaultPath)) GTEST_SKIP() << "the bundled font is not installed";
    const auto fifo = dir / "font.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/etc/passwd"), std::string("/dev/zero"), dir.string(),
                                    fifo.string(), (dir / "missing.ttf").string(), std::string(1 << 20, 'x')}) {
        logs.clear();
        engine::Font::CloseAll();
        Settings::Set(Settings::kFontPath, path);
        engine::Font* small = engine::Font::Get(20);
        engine::Font* large = engine::Font::Get(40, true);
        EXPECT_NE(small, nullptr) << path.substr(0, 40);
        EXPECT_NE(large, nullptr) << path.substr(0, 40);
        EXPECT_EQ(LogsWith("using the bundled font"), 1u) << path.substr(0, 40);
        for (const auto& line : logs) EXPECT_LT(line.size(), 1000u);
    }
    engine::Font::CloseAll();
}

TEST_F(SettingsTest, NonNumericValueFallsBack) {
    Settings::Set(Settings::kHttpTimeoutSeconds, "soon");
    EXPECT_DOUBLE_EQ(Settings::GetDouble(Settings::kHttpTimeoutSeconds, 10), 10.0);
}

// The README promises ZORBITS_<NAME> for every key: each one of the list is read.
TEST_F(SettingsTest, EveryKeyIsTakenFromTheEnvironment) {
    EXPECT_EQ(Settings::EnvName(Settings::kNotchHeight), "ZORBITS_NOTCH_HEIGHT");
    for (const char* key : Settings::kKeys) ::setenv(Settings::EnvName(key).c_str(), (std::string("env-") + key).c_str(), 1);
    Settings::Load(dir);
    for (const char* key : Settings::kKeys) EXPECT_EQ(Settings::GetString(key, ""), std::string("env-") + key) << key;
    ::setenv("ZORBITS_NOTCH_HEIGHT", "80", 1);
    ::setenv("ZORBITS_AD_PROVIDER", "never", 1);
    Settings::Load(dir);
    EXPECT_EQ(Settings::GetInt(Settings::kNotchHeight, 0), 80);
    EXPECT_EQ(Settings::GetString(Settings::kAdProvider, "simulate"), "never");
}

// A file nested tens of thousands deep used to overflow the stack while each value was
// written out as text; lists and objects are no setting at all.
TEST_F(SettingsTest, AListOrObjectValueIsIgnoredWithAWarning) {
    const int depth = 65000;
    WriteFile(R"({"server_url":"http://file","font_path":)" + std::string(depth, '[') + std::string(depth, ']') +
              R"(,"analytics_url":{"a":1},"http_timeout_seconds":4,"data_dir":null})");
    Settings::Load(dir);
    EXPECT_EQ(Settings::GetString(Settings::kServerUrl, ""), "http://file");
    EXPECT_DOUBLE_EQ(Settings::GetDouble(Settings::kHttpTimeoutSeconds, 10), 4.0);
    EXPECT_FALSE(Settings::Get(Settings::kFontPath));
    EXPECT_FALSE(Settings::Get(Settings::kAnalyticsUrl));
    EXPECT_EQ(LogsWith("font_path"), 1u);
    EXPECT_EQ(LogsWith("analytics_url"), 1u);
}

TEST_F(SettingsTest, NumbersOutOfRangeAreClampedOrRefusedWithOneWarning) {
    struct Case {
        const char* text;
        int asInt;          // GetInt(key, 7)
        double timeout;     // GetDoubleIn(key, 10, 0, kMaxHttpTimeoutSeconds)
    };
    const Case cases[] = {
        {"1e20", std::numeric_limits<int>::max(), Settings::kMaxHttpTimeoutSeconds},
        {"9.3e9", std::numeric_limits<int>::max(), Settings::kMaxHttpTimeoutSeconds},
        {"-1e20", std::numeric_limits<int>::min(), 0.0},
        {"nan", 7, 10.0},
        {"inf", 7, 10.0},
        {"1e400", 7, 10.0},
        {"12.9", 12, 12.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logs.clear();
        Settings::Set("n", c.text);
        EXPECT_EQ(Settings::GetInt("n", 7), c.asInt);
        EXPECT_DOUBLE_EQ(Settings::GetDoubleIn("n", 10, 0.0, Settings::kMaxHttpTimeoutSeconds), c.timeout);
        EXPECT_EQ(Settings::GetInt("n", 7), c.asInt);
        EXPECT_EQ(logs.size(), std::string(c.text) == "12.9" ? 0u : 1u) << "a bad value is told once";
    }
}

// A number is parsed once per value: a value of megabytes read every frame (the safe area
// reads the notch height) is neither parsed nor copied again, and is told of once; a new
// value is read afresh.
TEST_F(SettingsTest, ANumberIsParsedOncePerValue) {
    Settings::Set(Settings::kNotchHeight, std::string(50u << 20, '9') + "x");
    logs.clear();
    for (int frame = 0; frame < 120; ++frame) EXPECT_EQ(Settings::GetInt(Settings::kNotchHeight, 0), 0);
    EXPECT_EQ(logs.size(), 1u);
    Settings::Set(Settings::kNotchHeight, "88");
    EXPECT_EQ(Settings::GetInt(Settings::kNotchHeight, 0), 88);
    Settings::Set(Settings::kNotchHeight, "x");
    EXPECT_EQ(Settings::GetInt(Settings::kNotchHeight, 5), 5);
    EXPECT_EQ(logs.size(), 2u) << "the new bad value is told of too";
}

// The HTTP library parses the host with a recursive pattern on the worker thread: a host of
// ~14,500 characters overflowed its stack.
TEST_F(SettingsTest, AHostLongerThanAnyRealOneIsAnInvalidAddress) {
    const std::string longHost = "http://" + std::string(14500, 'a') + ".example:9201/api/x";
    std::string base, path;
    EXPECT_FALSE(engine::SplitHttpUrl(longHost, base, path));
    EXPECT_TRUE(engine::SplitHttpUrl("http://" + std::string(253, 'a') + ":9201/api/x", base, path));

    auto transport = engine::MakeHttpLibTransport();
    engine::HttpCancelToken cancel;
    engine::HttpTransportRequest request;
    request.url = longHost;
    request.timeout = std::chrono::milliseconds(200);
    EXPECT_EQ(transport->Get(request, cancel).error, engine::HttpError::InvalidUrl);
}

}  // namespace

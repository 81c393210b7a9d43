#include "engine/runtime/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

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
        ::unsetenv("ZORBITS_SERVER_URL");
        std::filesystem::remove_all(dir);
    }
    void WriteFile(const std::string& text) { std::ofstream(dir / "settings.json") << text; }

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

TEST_F(SettingsTest, NonNumericValueFallsBack) {
    Settings::Set(Settings::kHttpTimeoutSeconds, "soon");
    EXPECT_DOUBLE_EQ(Settings::GetDouble(Settings::kHttpTimeoutSeconds, 10), 10.0);
}

}  // namespace

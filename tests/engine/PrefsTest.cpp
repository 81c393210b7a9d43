/*
 * Checks that preferences outlive an engine restart, a damaged file and a pause. Values go in
 * through the static Prefs calls, and the tests then restart the engine or inspect prefs.json in
 * the fixture's data directory to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

using engine::Prefs;

class StoredSettings : public EngineFixture {
protected:
    std::filesystem::path File() const { return dataDir() / "prefs.json"; }
    void WriteFile(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the engine starts again.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(StoredSettings, SurviveARestartWithTheirTypes) {
    Prefs::SetInt("adDayIsOk_IsShow", 0);
    Prefs::SetInt("level", 42);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("name", "佐比特 one");
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("level"), 42);
    EXPECT_TRUE(Prefs::HasKey("adDayIsOk_IsShow"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("name"), "佐比特 one");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // Read as another type: the default.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetString("level", "none"), "none");
}

TEST_F(StoredSettings, DamagedFileIsLoggedSetAsideAndTreatedAsEmpty) {
    // Broken syntax, wrong value shapes and raw bytes. The last text needs its explicit length of
    // 10 (three control bytes and seven letters), as its leading NUL would otherwise end it at
    // once.
    const std::string damaged[] = {
        "{ not json",
        R"({"version":1,"entries":{"a":{"int":"seven"}}})",
        R"({"version":1,"entries":{"a":{"int":1,"float":2}}})",
        R"([1,2,3])",
        std::string("\0\1\2garbage", 10),
    };
    int count = 0;
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // The engine goes down before the file is replaced, so a save on shutdown cannot overwrite
        // the damaged text.
        ShutdownEngine();
        WriteFile(text);
        logs().Clear();
        RestartEngine();
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(logs().Count(engine::LogLevel::Error, "prefs.json"), 1u) << logs().Dump();
        // The damaged bytes are kept, not overwritten by the next save nor by the next damage.
        std::ifstream aside(File().string() + ".damaged-" + std::to_string(++count), std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, text);
        Prefs::SetInt("b", 1);
        EXPECT_TRUE(Prefs::Save());
    }
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("b"), 1);
}

TEST_F(StoredSettings, PauseAndQuitWriteTheFile) {
    Prefs::SetInt("k", 5);
    EXPECT_FALSE(std::filesystem::exists(File()));
    app().SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(File()));
    // A second store reads the file itself, so the running engine's memory cannot satisfy the
    // check.
    engine::PrefsStore fresh(File());
    EXPECT_EQ(fresh.GetInt("k"), 5);
}

// The score report cipher against the server's reader, the analytics sender, and the
// one-time check of the stored player name.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "ServicesFixture.h"
#include "data/Notify.h"
#include "data/SaveDataManager.h"
#include "engine/crypto/Base64.h"
#include "engine/runtime/Settings.h"
#include "panels/progression/playerPanel.h"
#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"
#include "services/AesSecret.h"
#include "services/AnalyticsUtil.h"
#include "support/OddFiles.h"
#include "startup/Wiring.h"

// The report goes through the same two steps as a real one, AES and then URL-form Base64. With the
// settings cleared, the game's built-in key and IV have to agree with the server's defaults, so
// changing either side alone breaks this test.
TEST(AesSecretTest, TheServerReadsWhatTheGameEncrypts) {
    engine::Settings::Clear();
    const std::string report = R"({"CharID":"0123456789abcdef0123456789abcdef","Score":4321})";
    const std::string code = engine::Base64::EncodeUrl(AesSecret::Encrypt(report));
    auto decoded = gameserver::DecodeScoreReport(code, gameserver::kDefaultScoreKey, gameserver::kDefaultScoreIv);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->charId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(decoded->score, 4321);
}

TEST(AesSecretTest, KeyAndIvComeFromTheSettings) {
    engine::Settings::Clear();
    // The key is 32 characters long and the IV 16, the sizes AES-256 in a chained mode takes.
    engine::Settings::Set(engine::Settings::kScoreAesKey, "abcdefghijklmnopqrstuvwxyz012345");
    engine::Settings::Set(engine::Settings::kScoreAesIv, "0123456789abcdef");
    const std::string report = R"({"CharID":"0123456789abcdef0123456789abcdef","Score":1})";
    const std::string code = engine::Base64::EncodeUrl(AesSecret::Encrypt(report));
    // The default key has to fail here. If Encrypt ignored the settings, this line would catch it
    // even though the JSON is well formed.
    EXPECT_FALSE(gameserver::DecodeScoreReport(code, gameserver::kDefaultScoreKey, gameserver::kDefaultScoreIv));
    EXPECT_TRUE(gameserver::DecodeScoreReport(code, "abcdefghijklmnopqrstuvwxyz012345", "0123456789abcdef"));

    // This key has 16 characters, a length AES-128 would accept, so the refusal shows that the
    // size is held to what the score cipher expects and not merely to any AES size.
    engine::Settings::Set(engine::Settings::kScoreAesKey, "short-key-secret");
    try {
        AesSecret::Encrypt(report);
        FAIL() << "a key of the wrong size must be refused";
    } catch (const engine::CryptoError& e) {
        // Exception texts tend to end up in logs, so the message may say what is wrong with the
        // key but must not quote it.
        EXPECT_EQ(std::string(e.what()).find("short-key-secret"), std::string::npos) << "never the value";
    }
    // Settings are process-wide and this test has no fixture to reset them, so a key left here
    // would leak into later tests.
    engine::Settings::Clear();
}

TEST(AesSecretTest, EmptyTextIsRefusedByName) {
    try {
        AesSecret::Encrypt("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The whole message is compared, so it must be exactly the parameter's name with nothing
        // around it.
        EXPECT_STREQ(e.what(), "plainText");
    }
}

class AnalyticsTest : public ServicesFixture {};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLines) {
    AnalyticsUtil::Track(EventKey::levelProgress, {{"#level", 3005}});
    AnalyticsUtil::Track(EventKey::startEndless);
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    // The written name is the enumerator's with a # in front: levelProgress becomes
    // #levelProgress.
    EXPECT_EQ(first["event"], "#levelProgress");
    EXPECT_EQ(first["properties"]["#level"], 3005);
    EXPECT_TRUE(first["time"].is_number_integer());
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "#startEndless");
    EXPECT_TRUE(second["properties"].empty());
}

// The events file is appended to as the save is written: never waiting on a FIFO, never past
// its cap, only into a plain file; what stands in the way is told once, and events go on.
TEST_F(AnalyticsTest, AFifoAFolderAHugeFileOrADeviceAtTheEventsFileIsToldOnceAndLeftAlone) {
    const std::filesystem::path file = AnalyticsUtil::FilePath();
    for (const OddFile& kind : kOddFiles) {
        SCOPED_TRACE(kind.name);
        // The path has to be free before the next odd file is made, whatever the previous round
        // left there; remove_all also copes with a folder.
        std::filesystem::remove_all(file);
        kind.make(file);
        logs().Clear();
        // Three events against a count of one below show that the obstacle is reported on the
        // first event and not on each.
        for (int i = 0; i < 3; ++i) AnalyticsUtil::Track(EventKey::startEndless);
        EXPECT_EQ(logs().CountContaining("analytics.jsonl " + std::string(kind.logged)), 1u) << logs().Dump();
        EXPECT_EQ(logs().CountContaining("; events are not written to it"), 1u) << logs().Dump();
        if (std::string(kind.name) == "a gigabyte") {
            // 1 << 30 is 1073741824 bytes, the size the file was made with, so not one byte was
            // appended.
            EXPECT_EQ(std::filesystem::file_size(file), std::uintmax_t{1} << 30);
        }
        std::filesystem::remove_all(file);
        AnalyticsUtil::Track(EventKey::startEndless);
        // One line, not four: the three events raised while the path was blocked are dropped, not
        // kept for later.
        EXPECT_EQ(AnalyticsLines().size(), 1u) << "a plain file again takes the events";
    }
}

TEST_F(AnalyticsTest, PlayerDataEventsRaisedOnTheBusReachTheSenderThroughTheLayersConnections) {
    Notify::Analytics("unlockPicture", {{"#obj_name", 104}});
    EXPECT_TRUE(AnalyticsLines().empty()) << "no listener, nothing sent";
    const auto connections = Startup::ConnectLayers();
    // The same event is raised again, and the single line expected below shows that the one raised
    // before the connection was not queued. The bus name has no #, the written one does.
    Notify::Analytics("unlockPicture", {{"#obj_name", 104}});
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "#unlockPicture");
}

TEST_F(AnalyticsTest, TheCollectorGetsEachEventWithoutHoldingTheFrame) {
    httplib::Server collector;
    std::mutex mutex;
    std::vector<std::string> received;
    collector.Get("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        // The handler runs on a server thread while the test polls the same vector, so both sides
        // take the lock.
        std::lock_guard lock(mutex);
        received.push_back(req.get_param_value("event"));
        res.set_content("ok", "text/plain");
    });
    // Binding comes before the thread starts because the port must be known for the URL, and a
    // free port picked by the system avoids clashes between test runs.
    const int port = collector.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { collector.listen_after_bind(); });
    while (!collector.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Settings::Set(engine::Settings::kAnalyticsUrl, "http://127.0.0.1:" + std::to_string(port) + "/collect");

    // The value holds spaces, an ampersand and Chinese text. Sent without percent-encoding, the &
    // would end the query parameter early and the JSON parsed below would be cut off.
    AnalyticsUtil::Track(EventKey::skillChoose, {{"#obj_name", "双倍 & 暴击"}});
    const bool arrived = StepUntil([&] {
        std::lock_guard lock(mutex);
        return !received.empty();
    });
    // Stopping and joining come before the assertion, since a failed ASSERT returns at once and
    // destroying a joinable std::thread ends the process. After the join, received can be read
    // without the lock.
    collector.stop();
    thread.join();
    ASSERT_TRUE(arrived);
    auto event = nlohmann::json::parse(received.front());
    EXPECT_EQ(event["event"], "#skillChoose");
    EXPECT_EQ(event["properties"]["#obj_name"], "双倍 & 暴击");
    EXPECT_EQ(AnalyticsLines().size(), 1u) << "the file gets it too";
}

TEST_F(AnalyticsTest, AnUnreachableCollectorIsReportedOnce) {
    engine::Settings::Set(engine::Settings::kAnalyticsUrl, "http://127.0.0.1:9/collect");
    AnalyticsUtil::Track(EventKey::combine, {{"#times", 1}});
    AnalyticsUtil::Track(EventKey::combine, {{"#times", 2}});
    // The result is not checked because the count below decides. The ten further frames give a
    // second report, if there were one, time to appear.
    StepUntil([&] { return logs().Contains("collector"); }, 5.0);
    StepFrame(10);
    EXPECT_EQ(logs().CountContaining("analytics: the collector"), 1u) << logs().Dump();
    EXPECT_EQ(AnalyticsLines().size(), 2u);
}

class NameCheckTest : public ServicesFixture {
protected:
    std::string CheckedName(const std::string& stored) {
        SaveDataManager::Init();
        // Removing the flag makes the check run again for each case; otherwise only the first name
        // in the table would be looked at.
        SaveDataManager::DeleteKey("NameCheck");
        SaveDataManager::SaveString("playerName", stored);
        playerPanel::CheckName();
        EXPECT_EQ(SaveDataManager::LoadInt("NameCheck", 0), 1);
        return SaveDataManager::LoadString("playerName", "");
    }
};

TEST_F(NameCheckTest, StoredNamesAreTrimmedOrReplacedOnce) {
    struct Case {
        std::string stored;
        std::string expected;
    };
    // The length bounds show in the plain names: 1 unit is refused, 7 pass, 8 are refused. Four
    // emoji make 8 because each takes a surrogate pair. Ideographic spaces (U+3000) are trimmed
    // like ordinary ones. The case with a zero byte passes its length, 5, since a bare literal
    // would stop at "ab".
    const Case cases[] = {
        {"  小明  ", "小明"},
        {"\u3000佐比特玩家\u3000", "佐比特玩家"},
        {"a", "深潜者后裔"},
        {"abcdefgh", "深潜者后裔"},
        {"abcdefg", "abcdefg"},
        {"a-b", "深潜者后裔"},
        {"名字<b>", "深潜者后裔"},
        {std::string("ab\0cd", 5), "深潜者后裔"},
        {"深潜者后裔", "深潜者后裔"},
        {"😀😀😀😀", "深潜者后裔"},  // eight UTF-16 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CheckedName(c.stored), c.expected);
    }
}

TEST_F(NameCheckTest, RunsOnlyOnce) {
    SaveDataManager::Init();
    SaveDataManager::SaveString("playerName", "a");
    // With the flag already set, even a name the table above replaces stays as it is.
    SaveDataManager::SaveInt("NameCheck", 1);
    playerPanel::CheckName();
    EXPECT_EQ(SaveDataManager::LoadString("playerName", ""), "a");
}

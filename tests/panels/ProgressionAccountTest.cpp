// The profile panel, the avatar picker and the portrait widget, against the local game server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "ProgressionFixture.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/progression/photoPanel.h"
#include "panels/progression/playerPanel.h"
#include "server/GameStore.h"
#include "support/LayoutCheck.h"
#include "support/LocalServer.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// The tests append child names to these scene paths, so a node renamed in the hierarchy breaks
// every lookup built on its path. The widget's path runs through StartPanel, which is why tests
// that read kWidget open StartPanel first.
const std::string kProfile = "Dialog/DialogRoot/NormalUI/playerPanel";
const std::string kPicker = "Dialog/DialogRoot/NormalUI/photoPanel";
const std::string kWidget = "Dialog/DialogRoot/NormalUI/StartPanel/top/PlayerMessage";

// Helpers shared by the profile, picker and widget tests. Local state is read through
// SaveDataManager and server state straight from the server's database, so a test can compare what
// the game believes with what was really recorded.
class AccountTest : public ProgressionFixture {
protected:
    // Call this before the first action that sends a request. Tests that leave it out, such as the
    // one confirming the current avatar, expect no request at all.
    void UseServer(LocalServer& server) { engine::Settings::Set(engine::Settings::kServerUrl, server.BaseUrl()); }
    // Needs the profile panel open, because it presses that panel's rename button to bring up the
    // box. It fills the box without confirming, so the caller decides when to press reOkBtn. A
    // failed ASSERT here returns from the helper, not from the calling test.
    void TypeName(const std::string& text) {
        Press(kProfile + "/Panel/reNameBtn");
        engine::GameObject* box = Find(kProfile + "/reNamePanel/bg/InputField");
        ASSERT_TRUE(box);
        box->GetComponent<engine::InputField>()->SetText(text);
    }
    // A missing object, image or sprite gives an empty string, so a wrong path shows up as a
    // failed comparison and not as a crash.
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    // The fallback is the default name, so a result equal to it can mean either that the default
    // was stored or that nothing was.
    static std::string StoredName() { return SaveDataManager::LoadString("playerName", "深潜者后裔"); }
    // Counts through a separate read-only connection to the server's database file. The result
    // starts at -1, so a database that could not be opened or queried is told apart from an empty
    // table, which gives 0.
    static int AccountCount(const LocalServer& server) {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2(server.DbPath().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM accounts", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
                n = sqlite3_column_int(q, 0);
            // Finalizing a null statement does nothing, so this also covers a failed prepare. It
            // has to come before the close, which refuses while a statement is still open.
            sqlite3_finalize(q);
        }
        // Stands outside the success branch because SQLite usually hands back a handle even when
        // opening fails, and that handle must be released too.
        sqlite3_close(db);
        return n;
    }
    // Dereferences the lookup directly, so it may be called only while the rename box is open.
    engine::InputField* Box() { return Find(kProfile + "/reNamePanel/bg/InputField")->GetComponent<engine::InputField>(); }
};

// --- names ---------------------------------------------------------------------------------

TEST(RenameRuleTest, LengthsInCharactersAndBytesAndRefusedCharacters) {
    // An empty refusal means the name is accepted. Neither plain count explains the upper limit:
    // 15 letters are refused at 15 bytes while 7 Chinese characters pass at 21, and 8 Chinese
    // characters are refused while 14 letters pass. The literal before "cd" is split because a hex
    // escape swallows every hex digit after it, so "\xAFcd" would be read as one escape.
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"ab", "名称过短"},           {"abc", "名称过短"},  // 3 bytes
        {"abcd", ""},                 {"abcdefghijklmn", ""},  // 14 letters
        {"abcdefghijklmno", "名称过长"}, {"深潜", ""},      // 2 characters, 6 bytes
        {"深潜者后裔深潜", ""},        // 7 characters, 21 bytes
        {"深潜者后裔深潜者", "名称过长"},  // 24 bytes
        {"ab_cd", "名称不合法"},      {"ab&cd", "名称不合法"}, {"ab=cd", "名称不合法"},
        {"ab?cd", "名称不合法"},      {"ab#cd", "名称不合法"}, {"ab%cd", "名称不合法"},
        // Bytes that are not UTF-8 (an overlong "/", a surrogate, a cut sequence) are refused,
        // as the server refuses them.
        {"ab\xC0\xAF" "cd", "名称不合法"}, {"abc\xED\xA0\x80", "名称不合法"}, {"abcd\xE6\xB7", "名称不合法"},
    };
    for (const auto& c : cases) EXPECT_EQ(playerPanel::RenameRefusal(c.name), c.refusal) << c.name;
}

TEST_F(AccountTest, TheNameBoxTrimsAndRefusesWithATip) {
    Open("playerPanel");
    // Six characters would be long enough, so the refusal below shows that the length is judged
    // after trimming, on the two that remain.
    TypeName("  ab  ");
    Press(kProfile + "/reNamePanel/bg/reOkBtn");
    EXPECT_EQ(Find(kProfile + "/reNamePanel/bg/InputField")->GetComponent<engine::InputField>()->text(), "ab");
    EXPECT_EQ(Tips(), (std::vector<std::string>{"名称过短"}));
    // A refusal leaves the box open for another try and the stored name untouched.
    EXPECT_TRUE(Find(kProfile + "/reNamePanel"));
    EXPECT_EQ(StoredName(), "深潜者后裔");
}

TEST_F(AccountTest, ProfileShowsNameDamageAndVersion) {
    // 12345 is 12.345 thousand, and the label keeps one decimal, hence 12.3K.
    TowerEndlessData::Instance().bestSaveDps = BigInteger(12345);
    Open("playerPanel");
    EXPECT_EQ(TextOf(kProfile + "/Panel/playerName"), "深潜者后裔");
    EXPECT_EQ(TextOf(kProfile + "/Panel/DpsText"), "12.3K");
    EXPECT_EQ(TextOf(kProfile + "/Panel/VersionText"), "v1.0.0");
    // With no avatar chosen, the profile falls back to the starting one, TX-Z01.
    EXPECT_EQ(SpriteOf(kProfile + "/Panel/toucPhoto"), "image/tx/TX-Z01");
}

TEST_F(AccountTest, ARenameConfirmedByTheServerIsStoredAndShownEverywhere) {
    LocalServer server;
    UseServer(server);
    // Opened before the rename so that the widget exists when the new name is announced.
    Open("StartPanel");
    int announced = 0;
    // The listener captures the counter by reference and counts announcements, so a rename
    // announced twice would fail the check for exactly 1.
    auto c = EventManager::Instance().AddListener(EventType::UI_PlayerNameUpData, [&] { ++announced; });
    Open("playerPanel");
    TypeName(" 海底旅人 ");
    Press(kProfile + "/reNamePanel/bg/reOkBtn");
    // The reply arrives some frames after the press. The stored name is the signal to wait for,
    // and the label, the closed box, the event and the widget are then checked without stepping
    // further.
    ASSERT_TRUE(StepUntil([] { return StoredName() == "海底旅人"; }));
    EXPECT_EQ(TextOf(kProfile + "/Panel/playerName"), "海底旅人");
    EXPECT_FALSE(Find(kProfile + "/reNamePanel"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(TextOf(kWidget + "/nameText"), "海底旅人");
    // The account was registered on the way and carries the new name.
    const std::string id = SaveDataManager::LoadString("onlyPlayerUUID", "");
    ASSERT_FALSE(id.empty());
    // Opens the same database file the running server writes to, so the check covers what the
    // server kept and not just what it answered.
    gameserver::GameStore store(server.DbPath().string());
    const auto account = store.FindAccount(id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name, "海底旅人");
    // Ends the subscription while the counter it refers to still exists.
    c.Disconnect();
}

TEST_F(AccountTest, TextTypedWhileTheRenameRunsIsNeitherSentNorStored) {
    LocalServer server;
    UseServer(server);
    Open("playerPanel");
    TypeName("海底旅人");
    Press(kProfile + "/reNamePanel/bg/reOkBtn");
    // Changes the box between the press and the reply. The name must be taken at the press: code
    // that read the box again when the reply came would store this text.
    Box()->SetText("a_<b>");  // refused by the rules, typed before the reply
    // Waits for any change from the default, not for the expected name, so that a wrong name fails
    // in the next comparison with its value shown instead of timing out.
    ASSERT_TRUE(StepUntil([] { return StoredName() != "深潜者后裔"; }));
    EXPECT_EQ(StoredName(), "海底旅人");
    EXPECT_EQ(TextOf(kProfile + "/Panel/playerName"), "海底旅人");
    gameserver::GameStore store(server.DbPath().string());
    const auto account = store.FindAccount(SaveDataManager::LoadString("onlyPlayerUUID", ""));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name, "海底旅人");
}

TEST_F(AccountTest, TwoQuickRenamesOnAFreshDeviceRegisterOneAccountWhoseIdIsOnDiskAtOnce) {
    LocalServer server;
    UseServer(server);
    Open("playerPanel");
    TypeName("海底旅人");
    Press(kProfile + "/reNamePanel/bg/reOkBtn");
    // The second press comes before the test waits for the first reply, while no account may exist
    // yet. Each press registering for itself would leave two accounts.
    Press(kProfile + "/reNamePanel/bg/reOkBtn");
    ASSERT_TRUE(StepUntil([] { return StoredName() == "海底旅人"; }));
    // Gives a second registration time to reach the database before the accounts are counted.
    StepFrame(20);
    EXPECT_EQ(AccountCount(server), 1);
    const std::string id = SaveDataManager::LoadString("onlyPlayerUUID", "");
    ASSERT_FALSE(id.empty());
    // What a crash now would leave: the store as the file holds it.
    SaveDataManager::ResetForTests();
    // Init loads the store again after the reset. An id that lived only in memory would now come
    // back as the empty default and differ from the one read above, which is known not to be
    // empty.
    SaveDataManager::Init();
    EXPECT_EQ(SaveDataManager::LoadString("onlyPlayerUUID", ""), id);
}

TEST_F(AccountTest, ARefusedRenameChangesNothingAndKeepsTheBoxOpen) {
    LocalServer server;
    UseServer(server);
    // With an id already stored, the game sends an update instead of registering, and the server
    // refuses it because no account has this id.
    SaveDataManager::SaveString("onlyPlayerUUID", "0123456789abcdef0123456789abcdef");  // unknown to the server
    Open("playerPanel");
    TypeName("海底旅人");
    Press(kProfile + "/reNamePanel/bg/reOkBtn");
    // Two waits keep the failures apart: this one shows that the request reached the server, the
    // next that the game handled the refusal.
    ASSERT_TRUE(StepUntil([&] { return !server.LogLines().empty(); })) << "the server never saw the update";
    // The reply comes back on the network thread: its tip marks that the game has read it.
    ASSERT_TRUE(StepUntil([&] { return !Tips().empty(); }, 5)) << "the refusal was never told";
    EXPECT_EQ(StoredName(), "深潜者后裔");
    EXPECT_EQ(TextOf(kProfile + "/Panel/playerName"), "深潜者后裔");
    EXPECT_TRUE(Find(kProfile + "/reNamePanel"));
    EXPECT_EQ(Tips(), (std::vector<std::string>{playerPanel::kRenameFailedTip})) << "the box says why nothing changed";
}

// Characters the game server refuses in a name are refused by the box first, with its tip,
// and nothing is sent.
TEST_F(AccountTest, ANameTheServerWouldRefuseIsRefusedByTheBoxWithItsTip) {
    LocalServer server;
    UseServer(server);
    // Each name is the accepted 海底旅人 plus one control or invisible formatting character. Five
    // characters are within the length limits, so the added character alone causes the refusal.
    for (const char* name : {"海底\x1b旅人", "海底\u202e旅人", "海底\u2028旅人", "海底\u200f旅人", "海底\xc2\x85旅人",
                             "海底\x7f旅人"}) {
        Open("playerPanel");
        TypeName(name);
        Press(kProfile + "/reNamePanel/bg/reOkBtn");
        // Leaves time for a request to go out, so that the empty server log checked after the loop
        // means something.
        StepFrame(5);
        EXPECT_EQ(Tips(), (std::vector<std::string>{"名称不合法"})) << name;
        EXPECT_TRUE(Find(kProfile + "/reNamePanel")) << name;
        UIManager::Instance().CloseUI("playerPanel", true);
        ASSERT_TRUE(StepUntil([this] { return Tips().empty(); }));  // the next refusal's tip is its own
    }
    EXPECT_TRUE(server.LogLines().empty()) << "a refused name was sent";
    // A missing id shows that no registration was started for these names either.
    EXPECT_FALSE(SaveDataManager::HasKey("onlyPlayerUUID"));
}

// A name stored before the rules refused it (and already past the start-up check) is not
// sent: registration goes through under the default name, and the new avatar is stored.
TEST_F(AccountTest, AStoredNameTheServerRefusesDoesNotBlockRegistration) {
    LocalServer server;
    UseServer(server);
    SaveDataManager::SaveString("playerName", "旅人\u202e");
    // Marks the start-up check as already done, so it will not replace the bad name before
    // registration meets it.
    SaveDataManager::SaveInt("NameCheck", 1);
    // A locked avatar is covered and its toggle cannot be pressed, so avatar 2 has to be unlocked
    // before the picker opens.
    PlayerData::Instance().UnlockPhoto(2, false, false);
    Open("photoPanel");
    Press(kPicker + "/bg/list/Viewport/Content/TX-Z02");
    Press(kPicker + "/bg/okBtn");
    // Storing the avatar needs an account, and this device has none. The id turning to 2 therefore
    // shows that registration and the avatar update both went through.
    ASSERT_TRUE(StepUntil([] { return PlayerData::Instance().GetPhotoId() == 2; })) << "registration was refused";
    gameserver::GameStore store(server.DbPath().string());
    const auto account = store.FindAccount(SaveDataManager::LoadString("onlyPlayerUUID", ""));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name, "深潜者后裔");
}

TEST_F(AccountTest, SwitchesDriveMusicAndSoundSettings) {
    Open("playerPanel");
    auto* music = Find(kProfile + "/Panel/musicToggle")->GetComponent<engine::Toggle>();
    auto* sound = Find(kProfile + "/Panel/soundToggle")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(sound->isOn());
    // Setting the toggles to match the settings must not run their change handlers, or merely
    // opening the panel would write this key.
    EXPECT_FALSE(SaveDataManager::HasKey("AudioPlaySetting")) << "showing the switches changes nothing";
    Press(kProfile + "/Panel/musicToggle");
    // Despite the similar names, AudioPlayManager's flag follows the music switch and
    // SoundManager's follows the effects switch. A stored AudioPlaySetting of 1 means the music is
    // off.
    EXPECT_TRUE(AudioPlayManager::IsSoundClose());
    EXPECT_EQ(SaveDataManager::LoadInt("AudioPlaySetting", 0), 1);
    Press(kProfile + "/Panel/soundToggle");
    EXPECT_TRUE(SoundManager::Instance().IsSoundClose());
    // Drops the sounds recorded so far, leaving just what closing the panel plays.
    sounds.clear();
    Press(kProfile + "/Panel/closeBtn");
    EXPECT_TRUE(SoundNames().empty()) << "effects are off, the panel's own included";
    // A new opening has to read the saved setting back, not return to the default of on.
    Open("playerPanel");
    EXPECT_FALSE(Find(kProfile + "/Panel/musicToggle")->GetComponent<engine::Toggle>()->isOn());
}

// Off, each switch still shows its knob where the on mark stood: the profile panel with
// both switches off reads cleanly.
class AccountScreenTest : public AccountTest {
protected:
    // The variable being set is enough to turn this on, even if it is empty, while the test below
    // saves a picture only for a non-empty directory.
    AccountScreenTest() { offscreen = std::getenv("ZORBITS_SCREENSHOT_DIR") != nullptr; }
};

TEST_F(AccountScreenTest, SwitchesTurnedOffStillLookLikeSwitches) {
    Open("playerPanel");
    Press(kProfile + "/Panel/musicToggle");
    Press(kProfile + "/Panel/soundToggle");
    StepFrame();
    // Asserted before the layout check, which would say nothing about switched-off toggles if a
    // press had not registered.
    ASSERT_FALSE(Find(kProfile + "/Panel/musicToggle")->GetComponent<engine::Toggle>()->isOn());
    ASSERT_FALSE(Find(kProfile + "/Panel/soundToggle")->GetComponent<engine::Toggle>()->isOn());
    if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir)
        SaveScreenshot(std::filesystem::path(dir) / "profile-switches-off.png");
    // An empty description means the check found nothing; otherwise the findings themselves appear
    // in the failure message.
    EXPECT_EQ(DescribeFindings("profile", CheckLayout(*Find(kProfile))), "");
}

// --- the start-up check ---------------------------------------------------------------------

TEST_F(AccountTest, TheStartUpCheckRunsOnce) {
    // Eight characters are one over what the rename rules accept, so the check puts the default
    // name in its place and sets NameCheck to 1.
    SaveDataManager::SaveString("playerName", "深潜者后裔深潜者");  // 8 characters
    playerPanel::CheckName();
    EXPECT_EQ(StoredName(), "深潜者后裔");
    EXPECT_EQ(SaveDataManager::LoadInt("NameCheck", 0), 1);
    // This name is both too short and holds a refused character. It survives because NameCheck is
    // already 1.
    SaveDataManager::SaveString("playerName", "a_b");
    playerPanel::CheckName();
    EXPECT_EQ(StoredName(), "a_b") << "later start-ups leave the name alone";
}

TEST_F(AccountTest, TheStartUpCheckTrimsAValidName) {
    // Trimming leaves two characters, a length the rules accept, so the name is kept and not
    // replaced by the default.
    SaveDataManager::SaveString("playerName", "  旅人 ");
    playerPanel::CheckName();
    EXPECT_EQ(StoredName(), "旅人");
}

// --- avatars ---------------------------------------------------------------------------------

TEST_F(AccountTest, ANewPlayerSeesTheStartingAvatarMarkedAndPickableAndTheOthersCovered) {
    Open("photoPanel");
    engine::GameObject* list = Find(kPicker + "/bg/list/Viewport/Content");
    ASSERT_TRUE(list);
    // Twenty entries are listed even when 19 are locked: locked avatars are covered, not left out.
    ASSERT_EQ(list->childCount(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        engine::GameObject* entry = list->GetChild(i);
        char name[16];
        std::snprintf(name, sizeof name, "TX-Z%02zu", i + 1);
        EXPECT_EQ(entry->name(), name);
        const bool starting = i == 0;
        // The entries are read by child position: 2 is the portrait, 3 the cover over a locked
        // avatar and 4 the mark on the selected one. Reordering an entry's children breaks these
        // checks.
        EXPECT_EQ(entry->GetChild(3)->activeSelf(), !starting) << name << " covered";
        EXPECT_EQ(entry->GetComponent<engine::Toggle>()->interactable(), starting) << name;
    }
    EXPECT_TRUE(list->GetChild(0)->GetComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(list->GetChild(0)->GetChild(4)->activeSelf());
}

TEST_F(AccountTest, AfterChoosingAnotherAvatarThePlayerCanGoBackToTheStartingOne) {
    LocalServer server;
    UseServer(server);
    PlayerData::Instance().UnlockPhoto(2, false, false);
    // Avatar 2 goes first so that choosing avatar 1 is a real change; confirming the current
    // avatar closes the picker without a request.
    for (const auto& [entry, id] : {std::pair{"TX-Z02", 2}, std::pair{"TX-Z01", 1}}) {
        Open("photoPanel");
        Press(kPicker + "/bg/list/Viewport/Content/" + entry);
        EXPECT_EQ(Find(kPicker)->GetComponent<photoPanel>()->now, entry);
        Press(kPicker + "/bg/okBtn");
        // A plain copy for the lambda, since capturing a structured binding is not allowed before
        // C++20.
        const int wanted = id;
        ASSERT_TRUE(StepUntil([wanted] { return PlayerData::Instance().GetPhotoId() == wanted; })) << entry;
        StepFrame(2);
        EXPECT_FALSE(UIManager::Instance().GetOpenUI("photoPanel")) << entry;
    }
}

TEST_F(AccountTest, UnlockedAvatarsComeFirstAndAreSelectable) {
    // Avatar 103 is outside the twenty standard entries, so unlocking it adds one at the front,
    // for 21 in all. Avatar 3 is among the twenty and adds none.
    PlayerData::Instance().UnlockPhoto(103, false, false);
    PlayerData::Instance().UnlockPhoto(3, false, false);
    Open("photoPanel");
    engine::GameObject* list = Find(kPicker + "/bg/list/Viewport/Content");
    ASSERT_EQ(list->childCount(), 21u);
    EXPECT_EQ(list->GetChild(0)->name(), "TX-A03");
    EXPECT_EQ(SpriteOf(list->GetChild(0)->GetChild(2)->Path()), "image/tx/TX-A03");
    // One extra entry in front plus two standard ones puts TX-Z03 at index 3: unlocking uncovers
    // it where it stands.
    engine::GameObject* third = list->GetChild(1 + 2);
    EXPECT_EQ(third->name(), "TX-Z03");
    EXPECT_FALSE(third->GetChild(3)->activeSelf());
    EXPECT_TRUE(third->GetComponent<engine::Toggle>()->interactable());
    // The picker draws this standard avatar with a tower image, while TX-A03 uses its image/tx
    // portrait. The profile and the widget use image/tx for standard avatars too.
    EXPECT_EQ(SpriteOf(third->GetChild(2)->Path()), "image/tower/03");
}

TEST_F(AccountTest, ConfirmingTheCurrentAvatarClosesWithoutARequest) {
    Open("photoPanel");
    Press(kPicker + "/bg/okBtn");
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("photoPanel"));
    // A request would first need an account, so a missing id shows that nothing was started.
    EXPECT_FALSE(SaveDataManager::HasKey("onlyPlayerUUID")) << "no account was asked for";
}

TEST_F(AccountTest, AChosenAvatarIsStoredOnceTheServerConfirmsIt) {
    LocalServer server;
    UseServer(server);
    PlayerData::Instance().UnlockPhoto(5, false, false);
    // Both the widget's panel and the profile are open before the change, so the checks below
    // cover views refreshed in place and not ones built afterwards.
    Open("StartPanel");
    Open("playerPanel");
    Press(kProfile + "/Panel/toucPhoto");
    StepFrame(2);
    ASSERT_TRUE(UIManager::Instance().GetOpenUI("photoPanel"));
    Press(kPicker + "/bg/list/Viewport/Content/TX-Z05");
    EXPECT_EQ(Find(kPicker)->GetComponent<photoPanel>()->now, "TX-Z05");
    Press(kPicker + "/bg/okBtn");
    ASSERT_TRUE(StepUntil([] { return PlayerData::Instance().GetPhotoId() == 5; }));
    StepFrame(2);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("photoPanel"));
    EXPECT_EQ(SpriteOf(kProfile + "/Panel/toucPhoto"), "image/tx/TX-Z05") << "the open profile follows";
    EXPECT_EQ(SpriteOf(kWidget + "/portrait"), "image/tx/TX-Z05");
    gameserver::GameStore store(server.DbPath().string());
    EXPECT_EQ(store.FindAccount(SaveDataManager::LoadString("onlyPlayerUUID", ""))->photo, 5);
}

TEST_F(AccountTest, TheWidgetFollowsTheBestLineUpsDamage) {
    Open("StartPanel");
    // The widget takes the figure from the event itself. A round million is shown as 1M, without a
    // decimal.
    EventManager::Instance().Dispatch(EventType::UI_UpDpsData, BigInteger(1000000));
    EXPECT_EQ(TextOf(kWidget + "/dpsText"), "1M");
    Press(kWidget + "/portrait");
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("playerPanel"));
}

}  // namespace

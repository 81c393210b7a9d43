// playerPanel: the profile screen, the rename request and the one-time name check.
#include "panels/progression/playerPanel.h"

#include <algorithm>
#include <string>

#include "core/AppVersion.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/crypto/Utf8.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// The code point at `i`, moving `i` past it; an ill-formed byte reads as U+FFFD, as everywhere.
engine::Utf8::CodePoint NextCodePoint(std::string_view text, std::size_t& i) {
    const engine::Utf8::CodePoint c = engine::Utf8::At(text, i);
    // Stepping by the decoded length keeps i on the start of a code point: a three-byte character
    // at 0 moves it to 3.
    i += c.length;
    return c;
}

// The set is fixed by code point, not by locale, and includes the no-break space (0xA0) and the
// ideographic space (0x3000).
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// --- class-wide name rules ---

bool playerPanel::HasInvalidNameChar(std::string_view text) {
    // What the game server refuses is refused here first, with the tip that says why.
    if (engine::Utf8::HasControlCharacter(text)) return true;
    for (std::size_t i = 0; i < text.size();) {
        // Bytes that are not UTF-8 are refused, as the server refuses them.
        const engine::Utf8::CodePoint c = NextCodePoint(text, i);
        // The valid flag is tested as well as the value: an ill-formed byte reads as U+FFFD, which
        // is not in the list and would pass on its value alone.
        if (!c.valid ||
            std::find(std::begin(invalidNameChars), std::end(invalidNameChars), c.value) != std::end(invalidNameChars))
            return true;
    }
    return false;
}

// The result is a view into the caller's text, so that storage must outlive it or the result must
// be copied.
std::string_view playerPanel::TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(NextCodePoint(text, next).value)) break;
        begin = next;
    }
    std::size_t end = begin;
    // The end moves past each character that is not white space, so inner spaces stay: for " ab c
    // " begin is 1, end is 5 and the result is "ab c". Text of white space alone leaves both at
    // its end and gives an empty view.
    for (std::size_t i = begin; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i).value)) end = i;
    }
    return text.substr(begin, end - begin);
}

std::string playerPanel::RenameRefusal(std::string_view trimmed) {
    const std::size_t units = engine::Utf8::Utf16Length(trimmed);
    const std::size_t bytes = trimmed.size();
    // Both limits must be met: "abc" has 3 units but only 3 bytes and is too short, as is a single
    // Chinese character with 1 unit and 3 bytes. "abcd" and two Chinese characters (6 bytes) pass.
    if (units < 2 || bytes < 4) return "名称过短";
    // ASCII names meet the unit limit first, at 14 letters. Chinese names meet the byte limit
    // first: 7 characters take 21 bytes and pass, 8 take 24 and do not.
    if (units > 14 || bytes >= 22) return "名称过长";
    // Checked after the lengths, so a name that is both too short and holds a forbidden character
    // gets the length tip.
    if (HasInvalidNameChar(trimmed)) return "名称不合法";
    return "";
}

void playerPanel::CheckName() {
    if (SaveDataManager::HasKey(SaveKeys::NameCheck)) return;
    const std::string stored = SaveDataManager::LoadString(SaveKeys::playerName, kDefaultName);
    // The default name skips the checks and is not written again; just the marker below is set for
    // it.
    if (stored != kDefaultName) {
        // Stored bytes that are not UTF-8 read as replacement characters, as the name shows.
        const std::string text = PlayerData::ToUtf8(stored);
        const std::string_view trimmed = TrimWhiteSpace(text);
        const std::size_t length = engine::Utf8::Utf16Length(trimmed);
        // The length is in UTF-16 units after trimming: " Bob " counts 3 and is stored as "Bob",
        // while a name of eight letters gives way to the default. A character outside the basic
        // plane, such as an emoji, counts as 2.
        const bool valid = length >= 2 && length <= 7 && !HasInvalidNameChar(trimmed);
        SaveDataManager::SaveString(SaveKeys::playerName, valid ? std::string(trimmed) : std::string(kDefaultName));
    }
    // Written after the name, so a run that stops before this point checks the name again at the
    // next call.
    SaveDataManager::SaveInt(SaveKeys::NameCheck, 1);
}

// --- the panel ---

void playerPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("playerName", &playerPanel::playerName)
        .Ref("reNamePanel", &playerPanel::reNamePanel)
        .Ref("reCloseBtn", &playerPanel::reCloseBtn)
        .Ref("closeBtn", &playerPanel::closeBtn)
        .Ref("musicToggle", &playerPanel::musicToggle)
        .Ref("soundToggle", &playerPanel::soundToggle)
        .Ref("DpsText", &playerPanel::DpsText)
        .Ref("reNameBtn", &playerPanel::reNameBtn)
        .Ref("reNameText", &playerPanel::reNameText)
        .Ref("toucPhoto", &playerPanel::toucPhoto)
        .Ref("reOkBtn", &playerPanel::reOkBtn);
}

void playerPanel::OnUICreate() {
    BindAudioSwitches(soundToggle.Get(), musicToggle.Get());
    BindClick(closeBtn, this, &playerPanel::touchCloseBtn);
    BindClick(reCloseBtn, this, &playerPanel::touchReCloseBtn);
    BindClick(reOkBtn, this, &playerPanel::touchReOkBtn);
    BindClick(reNameBtn, this, &playerPanel::touchReName);
    if (engine::Text* name = playerName.Get())
        if (auto* b = name->gameObject()->GetComponent<engine::Button>()) b->onClick.AddListener(this, &playerPanel::touchReName);
    if (engine::GameObject* photo = toucPhoto.Get())
        if (auto* b = photo->GetComponent<engine::Button>()) b->onClick.AddListener(this, &playerPanel::tcouhTouPhoto);

    m_onPhotoUpdate =
        EventManager::Instance().Subscribe<EventType::UI_TouPhotoUpData>(this, &playerPanel::TouPhotoUpData);
    // The subscription covers later changes only, so this call and the next fill in the portrait
    // and name for the first time.
    TouPhotoUpData();
    PlayerNameUpData();
    // As stored: the profile does not recompute the line-up.
    SetText(DpsText, BigNumber::Format(TowerEndlessData::Instance().bestSaveDps));
    if (engine::GameObject* version = gameObject()->Find("Panel/VersionText"))
        SetText(version->GetComponent<engine::Text>(), "v" + std::string(AppVersion::kString));
}

void playerPanel::OnUIOpen(UICallback, UIArgs) { SoundManager::Instance().PlaySound(kButtonSound); }

void playerPanel::touchCloseBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

void playerPanel::Close(bool flag) {
    SoundManager::Instance().PlaySound(kPopupSound);
    m_onPhotoUpdate.Disconnect();
    BaseUI::Close(flag);
}

void playerPanel::tcouhTouPhoto() {
    SoundManager::Instance().PlaySound(kButtonSound);
    UIManager::Instance().OpenUI("photoPanel", nullptr, {});
}

void playerPanel::TouPhotoUpData() {
    engine::GameObject* photo = toucPhoto.Get();
    if (!photo) return;
    const PlayerData& player = PlayerData::Instance();
    SetSprite(photo->GetComponent<engine::Image>(), player.getPlayerPhotoPath(player.GetPhotoId()));
}

void playerPanel::PlayerNameUpData() { SetText(playerName, SaveDataManager::LoadString(SaveKeys::playerName, kDefaultName)); }

void playerPanel::touchReName() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // Cleared at every opening, so text left from a cancelled rename does not come back.
    if (engine::InputField* input = reNameText.Get()) input->SetText("");
    SetActive(reNamePanel, true);
}

void playerPanel::touchReCloseBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    SetActive(reNamePanel, false);
}

void playerPanel::touchReOkBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    engine::InputField* input = reNameText.Get();
    if (!input) return;
    // Copied into a string of its own, because the trimmed view may point into the very text that
    // the next line replaces.
    const std::string trimmed(TrimWhiteSpace(input->text()));
    input->SetText(trimmed);
    if (const std::string refusal = RenameRefusal(trimmed); !refusal.empty()) {
        TipsManager::Instance().ShowTip(refusal);
        return;
    }
    // The checked name travels with the request: the box may be typed in while it runs.
    StartTask(CommonMethod::getPlayerId([self = engine::Ref<playerPanel>(this), trimmed](bool ok, std::string id) {
        if (playerPanel* panel = self.Get()) panel->SendRenameRequest(ok, std::move(id), trimmed);
    }));
}

void playerPanel::SendRenameRequest(bool ok, std::string accountId, std::string name) {
    // Without an account id the rename ends here silently; the failure tip belongs to the update
    // request that follows.
    if (!ok) return;
    name = PlayerData::ToUtf8(name);
    // The converted name goes into both the path and the reply callback, so the name stored on
    // success is the one that was sent. The current photo id goes along because the path carries
    // both.
    const std::string path = ServerPath::Format(
        kUpdatePath, {std::move(accountId), name, std::to_string(PlayerData::Instance().GetPhotoId())});
    StartTask(CommonMethod::RequestNullData(path, [self = engine::Ref<playerPanel>(this), name](bool ok, std::optional<HttpNullData>) {
        if (playerPanel* panel = self.Get()) panel->OnRenameReply(ok, name);
    }));
}

void playerPanel::OnRenameReply(bool ok, const std::string& name) {
    if (!ok) {
        // The rename box is left as it is, so the player can confirm again without retyping.
        TipsManager::Instance().ShowTip(kRenameFailedTip);
        return;
    }
    SetText(playerName, name);
    // Saved before the event goes out, so a listener that reads the stored name, as
    // PlayerNameUpData does, gets the new one.
    SaveDataManager::SaveString(SaveKeys::playerName, name);
    SetActive(reNamePanel, false);
    EventManager::Instance().Dispatch<EventType::UI_PlayerNameUpData>();
}

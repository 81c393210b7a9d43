// playerPanel: the player's profile: name and portrait, the best line-up's damage per second,
// the app version, the music and sound switches and the rename box. Also the class-wide
// one-time check of the stored name that the loading scene runs at every start-up.
#pragma once

#include <string>
#include <string_view>

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace engine

// A new name is stored only after the game server has confirmed it; a failed request
// changes nothing and shows nothing. The requests run as tasks on the panel and end with it.
class playerPanel : public BaseUI {
public:
    // The 26 characters a player name may not hold: - [ ] = @ # $ % _ ? * BEL BS FF TAB VT
    // " & < > ' LF CR \ SUB NUL.
    static constexpr char32_t invalidNameChars[26] = {
        U'-', U'[', U']', U'=', U'@', U'#', U'$', U'%', U'_', U'?', U'*', U'\a', U'\b',
        U'\f', U'\t', U'\v', U'"', U'&', U'<', U'>', U'\'', U'\n', U'\r', U'\\', U'\x1A', U'\0'};
    static constexpr const char* kDefaultName = "深潜者后裔";
    // A rename the server did not confirm (no network, or a refusal the name rules let by).
    static constexpr const char* kRenameFailedTip = "改名失败，请稍后再试";
    static constexpr const char* kUpdatePath = "/api/char/update?char_id={0}&name={1}&photo={2}";

    engine::Ref<engine::Text> playerName;  // carries a button that opens the rename box
    engine::Ref<engine::GameObject> reNamePanel;
    engine::Ref<engine::Button> reCloseBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Toggle> musicToggle;  // on: background music plays
    engine::Ref<engine::Toggle> soundToggle;  // on: sound effects play
    engine::Ref<engine::Text> DpsText;
    engine::Ref<engine::Button> reNameBtn;
    engine::Ref<engine::InputField> reNameText;
    engine::Ref<engine::GameObject> toucPhoto;  // the portrait: an image and a button
    engine::Ref<engine::Button> reOkBtn;

    // Once per device (marked by "NameCheck" = 1): a stored name that is not 2 to 7 characters
    // after trimming, or that holds an invalid character, becomes "深潜者后裔"; a valid one is
    // stored trimmed.
    static void CheckName();

    // Whether the text holds any of invalidNameChars.
    static bool HasInvalidNameChar(std::string_view text);
    // The text without white space at either end (Unicode white space, as the name box trims).
    static std::string_view TrimWhiteSpace(std::string_view text);
    // The rename box's verdict on a trimmed name: "" when it may be sent, else the tip
    // ("名称过短", "名称过长", "名称不合法"). Lengths count UTF-16 units and UTF-8 bytes.
    static std::string RenameRefusal(std::string_view trimmed);

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void touchCloseBtn();
    // Plays "弹出框开-正常" and stops following portrait changes before closing.
    void Close(bool flag) override;
    void tcouhTouPhoto();
    void TouPhotoUpData();
    void PlayerNameUpData();
    void touchReName();
    void touchReCloseBtn();
    void touchReOkBtn();
    // `name` is the name the rename rules passed, sent and stored as it is.
    void SendRenameRequest(bool ok, std::string accountId, std::string name);
    void OnRenameReply(bool ok, const std::string& name);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    Core::Events::ScopedConnection m_onPhotoUpdate;
};

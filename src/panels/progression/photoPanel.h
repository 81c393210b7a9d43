// photoPanel: the avatar picker: every avatar the player may see, the current one marked;
// confirming a different one asks the game server first, then stores it and tells the
// screens (UI_TouPhotoUpData).
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// List entries come from "ui_prefab/panel/startpanel/playerPhotoToggle" and are named after
// their avatar's picture name; children by index: 0 hidden on a locked Zorbit avatar, 2 the
// picture, 3 the lock cover, 4 the selection mark, 5 hidden on every unlocked avatar. The
// unlocked further avatars come first, then every Zorbit avatar in level order.
class photoPanel : public BaseUI {
public:
    static constexpr const char* kEntryPath = "ui_prefab/panel/startpanel/playerPhotoToggle";

    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> com;  // the entries; carries their toggle group
    std::string now;                      // picture name of the avatar selected in the list

    void onValueChanged(bool isOn, engine::GameObject* entry);
    void touchOkBtn();
    void touchCloseBtn();
    // The avatar id of the first icon row with that picture name; 0 when none has it.
    static int nowNameToId(const std::string& iconName);
    void SendPhotoRequest(bool ok, std::string accountId);
    void OnPhotoReply(bool ok);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};

// PlayerSetPanel: the battle's pause panel: the battle's total damage per second, one row
// per tower, the ranked-endless tech levels in that mode; continue, or give the battle up.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// Opened by the battle screen's settings button once the battle is paused. The rows are
// built on the first frame and not refreshed: the battle stands still meanwhile.
class PlayerSetPanel : public BaseUI {
public:
    static constexpr const char* kTowerRowPath = "ui_prefab/panel/mainpanel/ui/Tower_DPS";
    static constexpr const char* kTechRowPath = "ui_prefab/panel/mainpanel/ui/keJiIcon";

    engine::Ref<engine::Button> overBtn;
    engine::Ref<engine::Button> breakBtn;
    engine::Ref<engine::Button> breakBtn2;
    engine::Ref<engine::Text> DpsText;
    engine::Ref<engine::GameObject> towerDpsRoot;
    engine::Ref<engine::GameObject> duqiPanel;
    engine::Ref<engine::GameObject> kejiIconCom;
    engine::Ref<engine::Toggle> sound_Toggle;
    engine::Ref<engine::Toggle> music_Toggle;

    // The mode number the game-over confirmation is opened with: 0 chapter (and the mining
    // fight), 1 endless, 2 ranked endless.
    static int ModeNumber();

    void TouchGameOverBtn();
    void TouchBreakBtn();
    void setKejiLv();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};

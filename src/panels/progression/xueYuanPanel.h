// xueYuanPanel: the academy, page of the start screen's second tab: the advancement page
// (one item per Zorbit type reached, upgrade levels bought with coins) and the break page
// (one break item per type, star levels raised with break stones), chosen by two toggles.
#pragma once

#include <vector>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
class Toggle;
}  // namespace engine
class BreakScrollItem;

// Made by the start screen from its template under the screen's middle; destroys itself on
// UI_closeStartMainUI. It subscribes on its own first frame, after the tab switch that made
// it has raised that event for the previous page. Both lists are built once.
class xueYuanPanel : public engine::Component {
public:
    static constexpr const char* kItemPath = "ui_prefab/panel/startpanel/xueyuan/jinjieData";

    engine::Ref<engine::Text> StoneText;
    engine::Ref<engine::GameObject> Jinjiecom;  // the advancement items, types 1, 2, 3 ... in order
    engine::Ref<engine::GameObject> JinjiePanel;
    std::vector<engine::Ref<engine::Toggle>> Toggles;  // 0 advancement page, 1 break page
    engine::Ref<engine::GameObject> ToggleCover;        // over the break toggle while breaks are locked
    engine::Ref<engine::GameObject> BreakContent;
    engine::Ref<engine::Text> ToggleText1;
    engine::Ref<engine::GameObject> ToggleTextRtt1;
    engine::Ref<engine::Text> ToggleText2;
    engine::Ref<engine::GameObject> ToggleTextRtt2;
    engine::Ref<BreakScrollItem> breakItemTemplate;
    engine::Ref<engine::Text> actText;
    engine::Ref<engine::Button> gainPowerBtn;
    engine::Ref<engine::Button> breakBtn;  // bound to TouchbreakBtn
    // The template's two pages: each is shown while its toggle is on.
    engine::Ref<engine::GameObject> BreakPanel;
    engine::Color toggleOnColor;
    engine::Color toggleOffColor;
    engine::Vec2 toggleOnPos;
    engine::Vec2 toggleOffPos;

    // Stops listening and destroys the page (also the handler of UI_closeStartMainUI).
    void Close();
    void TouchbreakBtn() { Close(); }
    void HeChengUpData(int) {}
    void LoadUpgradeData();
    void LoadBreakData();
    void goldUpData();
    void actCntUpData();
    void stoneUpData();
    void OnToggle(bool isOn, engine::Toggle* toggle);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    Core::Events::Subscriptions m_subscriptions;
};

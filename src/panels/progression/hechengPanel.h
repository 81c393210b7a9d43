// The synthesis page (first tab of the start screen): the endless trial's best line-up with
// its damage and worth and a Zorbit of it that speaks every 8 seconds, the trial's start
// button, and the synthesis list (hechenData, one item per owned Zorbit level).
#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class LayoutGroup;
class Text;
}  // namespace engine
class PopText;
class redPotMono;

// One synthesis item: the level's owned count and picture; its button opens the synthesis
// dialog of the level. The picture is set once the item shows (ShowPicture).
class hechenData : public engine::Component {
public:
    int zorbitId = 0;
    engine::Ref<engine::Text> popNumText;
    engine::Ref<engine::Image> tu;
    engine::Ref<engine::GameObject> lockUI;  // child 0 holds the lock text
    engine::Ref<engine::Button> touchBtn;
    engine::Ref<engine::Button> composeBtn;  // bound to touchHechenBtn
    engine::Ref<redPotMono> redPot;
    engine::Ref<engine::LayoutGroup> layoutGroup;

    void setData(int level, engine::LayoutGroup* group);
    // Puts the level's picture on the item (read then, not before).
    void ShowPicture();
    void onTouchBtn();
    void touchHechenBtn();
    void show();
    void hide();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};

// Made by the start screen under its middle; subscribes on its own first frame and ends
// (unsubscribes and destroys itself) on UI_closeStartMainUI or when the trial starts.
// Writes "hechengLock_<n>" = 1 once a level's count reaches its threshold; never clears it.
class hechengPanel : public engine::Component {
public:
    static constexpr const char* kItemPath = "ui_prefab/panel/startpanel/xueyuan/hechenData";
    static constexpr float kSpeechSeconds = 8.0f;

    engine::Ref<engine::GameObject> HechengCom;  // the items; carries a layout group
    engine::Ref<engine::GameObject> Com;         // 16 cells of the best line-up (row i, column j at i*4+j)
    engine::Ref<engine::GameObject> ComD;        // their backgrounds
    engine::Ref<engine::Text> towerDps;
    engine::Ref<engine::Text> towerTouchText;
    engine::Ref<engine::Text> towerCnt;
    engine::Ref<engine::Button> endlessStartBtn;
    engine::Ref<engine::Button> tipsBtn;
    engine::Ref<engine::GameObject> tipsPanel;  // its child 0's child 0 carries the notice
    static constexpr const char* kRestartNotice = "当前拥有的佐比特不足以重组最佳阵容，开始试炼将重新开始";
    static constexpr const char* kContinueNotice = "当前拥有的佐比特足以重组最佳阵容，开始试炼可继续上次的试炼";
    engine::Ref<PopText> pop_text;
    int touchSum = 0;
    float timeUp = kSpeechSeconds;
    int lastZorbitLevel = -1;
    int lastLine = -1;

    void close();
    void popUpData();
    void touchStartBtn();
    void touchTipsBtn();
    // Whether the start button will go on from the best line-up (at once, or offering
    // "继续试炼") rather than start the trial afresh.
    bool StartContinues() const;
    void rankPop();
    void StartTrial(bool best);
    hechenData* FindItem(int level) const;

    // Queues on the preloader the pictures the page would show now (its templates', the owned
    // levels', the stored line-up's): the start screen asks while it shows another page, so that
    // the page's first frame, after an endless run, draws without making them.
    static void Preload();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void UnlockIfReached(int level) const;
    // The item shows while its level is owned, with its picture.
    static void ShowIfOwned(hechenData& item);
    // Moves the filled bubble into the band above the line-up `cells`, inside their panel.
    static void PlaceOverLineUp(PopText& bubble, const engine::GameObject& cells);
    // The notice, saying what the next start does.
    void ShowTipsPanel();
    Core::Events::Subscriptions m_subscriptions;
};

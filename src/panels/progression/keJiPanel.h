// The tech page (fifth tab of the start screen): one keJiData item per tech, where the next
// level is bought with tech coins once the main-line progress has reached its unlock point.
#pragma once

#include <map>

#include "core/EventManager.h"
#include "data/TechniqueType.h"
#include "tables/Table_technique.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One tech. Shows the next level's name, picture, cost and the explanation of the current
// level (of level 1 before any was bought). An upgrade timer with its advert speed-up shows
// only while a running timer "keji_<type>_<level>" is stored.
class keJiData : public engine::Component {
public:
    TechniqueType techId = TechniqueType::Atk;
    int nowLv = 0;
    engine::Ref<engine::Image> tu;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> explane;
    engine::Ref<engine::Text> LvText;
    engine::Ref<engine::Button> upBtn;  // child 0: a group whose child 1 is the cost; child 1: moved by textMove
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::Text> timeText;  // its parent is the timer panel
    engine::Ref<engine::Text> lockText;  // its parent is the lock panel
    engine::Ref<engine::GameObject> overUI;

    void setData(TechniqueType type);
    void touchUpBtn();
    void touchAdBtn();
    void timeUP(int seconds);
    void lvUp();
    void upUpBtnData();
    void textMove(bool interactable);
    void WatchSpeedUpAdvert();
    void OnSpeedUpAdvertRewarded();

    // "keji_Atk_3" for Atk at level 3.
    static std::string TimerName(TechniqueType type, int level);
    // "3-6" for the level key 3006.
    static std::string LockText(int unlockLevel);
    // The player's progress point, MaxChapter × 1000 + NowMaxLevel.
    static int ProgressPoint();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;

private:
    int MaxLevel() const;
    void SetCost(int cost);
    void ShowLock(int unlockLevel);
    // The next level's cost, its affordability and its lock.
    void ShowNext(const Table_technique::Data& next);
    engine::GameObject* TimerPanel() const;
    engine::GameObject* LockPanel() const;
};

// Made by the start screen; subscribes on its first frame and ends on UI_closeStartMainUI.
// The top bar shows the coins and the tech coins on this page as on every other. Stores
// nothing.
class keJiPanel : public engine::Component {
public:
    static constexpr const char* kItemPath = "ui_prefab/panel/startpanel/keji/keJiData";

    engine::Ref<engine::GameObject> com;
    std::map<TechniqueType, engine::Ref<keJiData>> items;

    void close();
    void UpdateDiamond();
    void OnTechTimeUp(TechniqueType type, int seconds);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    Core::Events::Subscriptions m_subscriptions;
};

// The handbook of Zorbits: HandBook lists every Zorbit level reached plus the next one
// masked; HandbookItem is one entry; HandBookDialog shows a Zorbit's texts and sells its
// avatar picture for tech coins or an advert (each unlock also gives 10 level-1 Zorbits).
#pragma once

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "tables/Table_zorbitStatic.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class redPotMono;

// One entry. Entry n carries the red dot "HandbookItem_" followed by n - 1.
class HandbookItem : public engine::Component {
public:
    static constexpr const char* kTowerFolder = "image/tower";

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> mask;      // over the level after the highest reached
    engine::Ref<engine::GameObject> isUnlock;  // reached, and its picture can still be unlocked
    engine::Ref<redPotMono> redPot;
    engine::Ref<engine::Button> itemBtn;       // bound to OnClickItem
    std::shared_ptr<const engine::Sprite> towerSprite;
    Table_zorbitStatic::Data zorbitData;

    void Load(const Table_zorbitStatic::Data& record);
    void RefreshUnlock();
    void OnClickItem();

    // "image/tower/03" for level 3.
    static std::string TowerPicturePath(int level);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnDestroy() override;

private:
    Core::Events::ScopedConnection m_onRefreshUnlock;
};

// The list, on a page of the start screen; built once when it starts.
class HandBook : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<HandbookItem> pfBookItem;  // the entry template (kept inactive)

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};

// Opened with [record, Zorbit picture, avatar picture]. Closing drops a pending advert
// reward, so an advert that ends after the dialog grants nothing.
class HandBookDialog : public BaseUI {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> icon1;
    engine::Ref<engine::Text> info1;
    engine::Ref<engine::Text> info2;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::GameObject> cover;  // over the coin button while the coins are short
    engine::Ref<engine::Text> needRes;
    engine::Ref<engine::GameObject> tips;   // the picture is unlocked already
    engine::Ref<engine::Button> GetButton;
    engine::Ref<engine::Button> unlockBtn;    // bound to OnClickUnlock
    engine::Ref<engine::Button> unlockAdBtn;  // bound to OnClickUnlockAd
    engine::Ref<engine::Button> closeBtn;     // bound to Close
    Table_zorbitStatic::Data zorbitData;

    static constexpr const char* kTechCoinShortTip = "符石不足";

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void OnClickUnlock();
    void OnClickUnlockAd();
    void OnUnlockAdRewarded();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void ScheduleZorbitTip() const;
};

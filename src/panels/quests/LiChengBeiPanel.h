// The milestone track's screen: LiChengBeiPanel lists the milestones up to the player's
// chapter, each as a LichenbeiData entry with its rewards and its claim button; the free
// rewards in one list, the advert rewards in another.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "tables/Table_LichenBeiData.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

// One milestone's share of one list: kind 1 the free reward, kind 2 the advert reward.
class LichenbeiData : public engine::Component {
public:
    static constexpr int kFree = 1;
    static constexpr int kAdvert = 2;
    static constexpr const char* kRewardTemplate = "ui_prefab/panel/startpanel/LiChengBeiPanel/jiangLiData";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> rewardRoot;  // the jiangLiData items, one per reward
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Text> getBtnText;
    engine::Ref<engine::GameObject> overUI;  // taken
    engine::Ref<engine::GameObject> lockUI;  // not reached yet

    Table_LichenBeiData::Data row;
    int kind = kFree;

    // Shows the milestone's chapter and level, one reward item per reward of the kind's
    // lists, and the claim state.
    void Load(const Table_LichenBeiData::Data& milestone, int milestoneKind);
    void Refresh();
    // The claim button. Free: pays at once and raises ReceiveLCB. Advert: pays in the
    // advert's callback, without ReceiveLCB. Either pays once; the flag is stored first.
    void TouchGetBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;

private:
    void OnAdvertWatched();
    void ShowRewardEffect() const;
};

// A sub-screen of the fight page, made under its middle area (with a FightSubScreen beside
// it for the back button and the closing rules).
class LiChengBeiPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> Content;    // free entries, in milestone order
    engine::Ref<engine::GameObject> adContent;  // advert entries, only milestones that have one
    engine::Ref<engine::GameObject> adEmpty;    // shown while the advert list is empty
    engine::Ref<LichenbeiData> pfItem;          // the entry template (kept inactive)

    // Replaces both lists with the entries of these milestones.
    void Build(const std::vector<Table_LichenBeiData::Data>& rows);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    // Lists the milestones the player's chapter has come to, then raises UI_OpenLCBPanel.
    void Start() override;
};

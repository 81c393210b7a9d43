// The dispatch quests' dialogs: QuestInfoDialog picks the Zorbits to send and starts the
// quest; FinishQuestDialog shows what a collected quest paid.
#pragma once

#include <string>
#include <vector>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/Ref.h"
#include "quests/QuestManager.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UnlockZorbit;

// What a quest row and the quest dialog both show of a quest: its quality badge ("普通" on
// "quality_green", "稀有" on "quality_blue", "史诗" on "quality_purple") and its base and extra
// rewards, each an icon with its amount as it would be paid when not doubled.
struct QuestSummaryView {
    engine::Ref<engine::Image> qualityImg;
    engine::Ref<engine::Text> qualityText;
    std::vector<engine::Ref<engine::Image>> rewardIcons;
    std::vector<engine::Ref<engine::Text>> rewardTexts;

    void ShowQuest(int questIndex) const;

    static std::string QualityName(int quality);
    static std::string QualitySprite(int quality);
    // "探险时间:3小时": the quest's duration in whole hours.
    static std::string DurationText(int seconds);

    // Binds the members above in the descriptor of a component C that derives from this.
    template <class C>
    static void DescribeSummary(engine::ComponentDescriptor& d) {
        d.Ref("qualityImg", static_cast<engine::Ref<engine::Image> C::*>(&C::qualityImg))
            .Ref("qualityText", static_cast<engine::Ref<engine::Text> C::*>(&C::qualityText))
            .RefList("rewardIcons", static_cast<std::vector<engine::Ref<engine::Image>> C::*>(&C::rewardIcons))
            .RefList("rewardTexts", static_cast<std::vector<engine::Ref<engine::Text>> C::*>(&C::rewardTexts));
    }
};

// Opened with [quest index]. One send slot per Zorbit the quest asks for (its quality); the
// player's kinds below, recommended ones first, each an UnlockZorbit item.
class QuestInfoDialog : public BaseUI, public QuestSummaryView {
public:
    static constexpr const char* kName = "QuestInfoDialog";
    static constexpr const char* kItemTemplate = "ui_prefab/panel/startpanel/WorkShop/Explore/UnlockZorbit";
    static constexpr const char* kSlotsFullTip = "派遣位置已满";
    static constexpr const char* kAwayTip = "该佐比特正在执行其他任务";
    static constexpr const char* kNoneSentTip = "请选择要派遣的佐比特";
    static constexpr const char* kAlreadyStartedTip = "该任务已在进行中";
    static constexpr const char* kQuestGoneTip = "该任务已不存在";
    static constexpr const char* kPickAgainTip = "请重新选择要派遣的佐比特";
    // What the player is told when the quest does not start, by the reason.
    static const char* StartRefusedTip(QuestManager::Result result);

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> rateText;
    std::vector<engine::Ref<engine::Image>> slots;  // send slots, shown up to the quest's quality
    engine::Ref<engine::GameObject> zorbitContent;
    // Says what makes a Zorbit sendable when none is (only unlocked handbook pictures are).
    engine::Ref<engine::GameObject> emptyText;
    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> adStartBtn;  // starts after an advert, the chance at 100
    engine::Ref<engine::Button> closeBtn;

    int questIndex = -1;
    std::vector<int> sendSlots;  // kind per slot, 0 for a free one
    std::vector<Zorbit> offered;
    std::vector<engine::Ref<UnlockZorbit>> items;

    void OnUIOpen(UICallback callback, UIArgs args) override;
    // The items' pick callback: a pick takes the first free slot (false when none is free or
    // the kind is away on another quest); an unpick frees the kind's slot. Then the slots
    // and the double-reward chance are drawn again.
    bool OnPick(int kind, bool pick);
    void TouchStartBtn();
    // The advert start: once the advert has been watched, the quest starts with the kinds
    // picked and pays double for sure.
    void TouchAdStartBtn();
    std::vector<int> SentKinds() const;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void RefreshSlots();
    void Start(bool byAdvert);
};

// Opened with [QuestManager::Payout]; its button closes it.
class FinishQuestDialog : public BaseUI {
public:
    static constexpr const char* kName = "FinishQuestDialog";

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> pfReward;  // icon with its amount below (kept inactive)
    engine::Ref<engine::GameObject> doubleUI;  // the payout came up double
    engine::Ref<engine::Button> okBtn;

    void OnUIOpen(UICallback callback, UIArgs args) override;

    // The reward kinds' names and pictures: "tupo", "coin", "fs", "pop1".
    static std::string KindName(const std::string& kind);
    static std::string KindIcon(const std::string& kind);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};

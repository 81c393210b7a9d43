// One row of the start screen's chapter list: the chapter's picture, number and title, its
// recommended damage coloured against the player's best, the player's progress, the stamina
// cost, and a start button, a loot button, the cleared mark or what must be cleared first.
#pragma once

#include <memory>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "ui/lists/InfiniteScrollView.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class FightPanel;

class ChapterNode : public InfiniteScrollViewItem {
public:
    static constexpr int kStaminaCost = 5;

    // The record the fight panel hands the list for each chapter.
    class Data : public InfiniteScrollViewData {
    public:
        Data(int chapterId, FightPanel* panel) : id(chapterId), owner(panel) {}
        int id = 0;
        engine::Ref<FightPanel> owner;
    };

    engine::Ref<engine::GameObject> nowRoot;
    engine::Ref<engine::Text> nowLevxText;
    engine::Ref<engine::Text> nowLevxText1;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::GameObject> clear;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<engine::GameObject> chapterName;
    engine::Ref<engine::Text> actCntText;
    engine::Ref<engine::Text> actCntText1;
    engine::Ref<engine::Image> chapterBg;
    engine::Ref<engine::Text> nextName;
    engine::Ref<engine::GameObject> nextRoot;
    engine::Ref<engine::Text> dpsText;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Button> lootBtn;

    // The row's chapter id (named apart from the engine object's own id()).
    int chapterId = 0;

    // Takes only ChapterNode::Data records; the index is not used.
    void Load(std::shared_ptr<InfiniteScrollViewData> record, int row) override;
    void Refresh(int chapterId);
    // Starts the chapter for 5 stamina (the closed start screen, OnGameStart), or opens the
    // stamina panel when less than 5 is left.
    void TouchStartBtn();
    void TouchLootBtn();
    void touchChoose(bool on);
    // The player's new best damage per second (UI_UpDpsData).
    void UpDpsData(BigInteger best);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowDps(const char* higherColour, const char* otherColour, const BigInteger& best);
    FightPanel* Owner() const;
    Core::Events::ScopedConnection m_onDpsData;
};

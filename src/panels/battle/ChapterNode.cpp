// ChapterNode: a chapter row of the fight tab.
#include "panels/battle/ChapterNode.h"

#include <any>
#include <cstdio>

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/battle/FightPanel.h"
#include "tables/Table_chapterData.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    // Acts on the component's whole object, so its children go with it.
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// Pads a numeric name to two digits: "7" gives "image/chapter/07" and "12" gives
// "image/chapter/12". A name that does not begin with a number, or one too large for int, makes
// stoi throw and is used unchanged. The longest int needs 26 characters with the terminator, so
// the buffer holds it.
std::string ChapterPicture(const std::string& image) {
    int number = 0;
    try {
        number = std::stoi(image);
    } catch (const std::exception&) {
        return "image/chapter/" + image;
    }
    char path[40];
    std::snprintf(path, sizeof path, "image/chapter/%02d", number);
    return path;
}
}  // namespace

void ChapterNode::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nowRoot", &ChapterNode::nowRoot)
        .Ref("nowLevxText", &ChapterNode::nowLevxText)
        .Ref("nowLevxText1", &ChapterNode::nowLevxText1)
        .Ref("progress", &ChapterNode::progress)
        .Ref("clear", &ChapterNode::clear)
        .Ref("startBtn", &ChapterNode::startBtn)
        .Ref("chapterName", &ChapterNode::chapterName)
        .Ref("actCntText", &ChapterNode::actCntText)
        .Ref("actCntText1", &ChapterNode::actCntText1)
        .Ref("chapterBg", &ChapterNode::chapterBg)
        .Ref("nextName", &ChapterNode::nextName)
        .Ref("nextRoot", &ChapterNode::nextRoot)
        .Ref("dpsText", &ChapterNode::dpsText)
        .Ref("toggle", &ChapterNode::toggle)
        .Ref("lootBtn", &ChapterNode::lootBtn);
}

void ChapterNode::Awake() {
    // Subscribed from creation, so a new best recolours the row without the list having to load it
    // again.
    m_onDpsData = EventManager::Instance().Subscribe<EventType::UI_UpDpsData>(this, &ChapterNode::UpDpsData);
}

void ChapterNode::OnDestroy() { m_onDpsData.Disconnect(); }

void ChapterNode::Start() {
    if (engine::Toggle* t = toggle.Get()) {
        engine::GameObject* parent = gameObject()->parent();
        // The group is looked up on the direct parent only; a row placed deeper gets no group from
        // here. It joins before the listener is added, so joining cannot call touchChoose through
        // it.
        if (auto* group = parent ? parent->GetComponent<engine::ToggleGroup>() : nullptr) t->SetGroup(group);
        t->onValueChanged.AddListener(this, &ChapterNode::touchChoose);
    }
    if (engine::GameObject* button = startBtn.Get())
        if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(this, &ChapterNode::TouchStartBtn);
    if (engine::Button* b = lootBtn.Get()) b->onClick.AddListener(this, &ChapterNode::TouchLootBtn);
}

// Null when no record is loaded yet, when the record is of another type, or once the panel is
// gone, so callers check it.
FightPanel* ChapterNode::Owner() const {
    auto* record = dynamic_cast<Data*>(data.get());
    return record ? record->owner.Get() : nullptr;
}

void ChapterNode::Load(std::shared_ptr<InfiniteScrollViewData> record, int row) {
    // The type is checked before anything is stored, so a foreign record leaves the row as it was.
    // The raw pointer stays valid after the move because data then holds the same record.
    auto* chapter = dynamic_cast<Data*>(record.get());
    if (!chapter) return;
    data = std::move(record);
    index = row;
    Refresh(chapter->id);
}

// Works on the row's current chapterId, so that must be set first. An unknown chapter or a missing
// label changes nothing.
void ChapterNode::ShowDps(const char* higherColour, const char* otherColour, const BigInteger& best) {
    engine::Text* text = dpsText.Get();
    const auto* row = Table_chapterData::Rows().Find(chapterId);
    if (!text || !row) return;
    const BigInteger recommended = BigInteger::Parse(row->dps);
    // Only a strictly higher recommendation gets the first colour: against a best of 1000, 1001
    // gets higherColour and 1000 gets otherColour.
    text->SetText(std::string("<color=") + (recommended > best ? higherColour : otherColour) + ">" +
                  BigNumber::Format(recommended) + "</color>");
    // The new number can have another width, so the parent is laid out at once to keep its
    // neighbours in place.
    if (engine::GameObject* parent = text->gameObject()->parent())
        if (engine::RectTransform* rect = parent->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Chooses one of three looks by comparing the chapter with the furthest one reached: equal is in
// progress, beyond is locked, anything else is cleared. Each branch sets every part that differs
// between the looks, since a row can be refreshed for another chapter and would otherwise keep
// leftovers.
void ChapterNode::Refresh(int chapter) {
    chapterId = chapter;
    const auto* row = Table_chapterData::Rows().Find(chapterId);
    if (!row) return;
    // Shown again first, because an earlier refresh may have hidden this row as a far locked
    // chapter.
    gameObject()->SetActive(true);
    const PlayerData& player = PlayerData::Instance();
    const int furthest = player.MaxChapter;
    FightPanel* owner = Owner();
    // A curChapter of 0 means no choice yet: with chapter 4 as the furthest, 0 selects row 4,
    // while a curChapter of 2 selects row 2.
    const int selected = owner && owner->curChapter != 0 ? owner->curChapter : furthest;

    if (engine::Image* picture = chapterBg.Get())
        picture->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(ChapterPicture(row->image)));
    if (engine::GameObject* name = chapterName.Get())
        if (auto* text = name->GetComponent<engine::Text>()) text->SetText(std::to_string(chapterId) + "." + row->chapter);
    ShowDps("#FF5045ff", "#74FF44ff", TowerEndlessData::Instance().bestSaveDps);

    const std::string cost = "X" + std::to_string(row->actCnt);
    if (row->id == furthest) {
        // A negative stored level counts as none cleared, so the text never starts below "0/".
        const int cleared = player.NowMaxLevel < 0 ? 0 : player.NowMaxLevel;
        Show(startBtn, true);
        SetText(nowLevxText, std::to_string(cleared) + "/" + std::to_string(row->levelCount));
        SetText(nowLevxText1, std::to_string(cleared) + "/" + std::to_string(row->levelCount));
        if (engine::Slider* bar = progress.Get()) {
            // The casts keep the fraction: 3 of 10 levels gives 0.3, where integer division would
            // give 0. Setting without notify keeps the slider's listeners quiet.
            bar->SetValueWithoutNotify(row->levelCount > 0 ? static_cast<float>(cleared) / static_cast<float>(row->levelCount)
                                                           : 0.0f);
        }
        Show(progress, true);
        SetText(actCntText, cost);
        SetText(actCntText1, cost);
        Show(nextRoot, false);
        Show(lootBtn, false);
        Show(clear, false);
        Show(chapterName, true);
    } else if (chapterId > 0 && furthest < row->id) {
        Show(progress, false);
        Show(lootBtn, false);
        Show(startBtn, false);
        Show(chapterName, false);
        // The hint names the chapter just before this one; without such a row only the prefix is
        // shown.
        const auto* previous = Table_chapterData::Rows().Find(chapterId - 1);
        SetText(nextName, std::string("需要通关") + (previous ? previous->chapter : std::string()));
        // Only the next locked chapter stays visible: with 4 as the furthest, row 5 shows its hint
        // and row 6 is hidden.
        if (furthest + 1 < chapterId) gameObject()->SetActive(false);
        Show(nextRoot, true);
        Show(clear, false);
    } else {
        Show(clear, true);
        Show(chapterName, true);
        // A cleared chapter shows a full bar and its level count on both sides, such as "10/10",
        // independent of the player's current level.
        if (engine::Slider* bar = progress.Get()) bar->SetValueWithoutNotify(1.0f);
        const std::string full = std::to_string(row->levelCount) + "/" + std::to_string(row->levelCount);
        SetText(nowLevxText, full);
        SetText(nowLevxText1, full);
        Show(lootBtn, true);
        Show(startBtn, true);
        Show(progress, true);
        Show(nextRoot, false);
        SetText(actCntText, cost);
        SetText(actCntText1, cost);
    }

    bool on = chapterId == selected;
    if (engine::Toggle* t = toggle.Get()) {
        t->SetIsOn(on);
        on = t->isOn();  // a group that must keep one row on may refuse
    }
    // Follows the state read back from the toggle, so the opened part and the toggle agree even
    // when the group refused the change.
    Show(nowRoot, on);
}

void ChapterNode::TouchStartBtn() {
    SoundManager::Instance().PlaySound("button");
    PlayerData& player = PlayerData::Instance();
    // Exactly 5 stamina is enough; 4 opens the stamina panel and spends nothing.
    if (player.ActCnt > kStaminaCost - 1) {
        UIManager::Instance().CloseUI("StartPanel", false);
        // Paid before the start event goes out, so its listeners already see the reduced stamina.
        player.AddStamina(-kStaminaCost);
        EventManager::Instance().Dispatch<EventType::OnGameStart>(chapterId, false);
        return;
    }
    UIManager::Instance().OpenUI("GainPowerPanel");
}

void ChapterNode::TouchLootBtn() {
    SoundManager::Instance().PlaySound("button");
    // The id travels as an int inside std::any, so the opened panel has to read its first argument
    // as exactly that type.
    UIManager::Instance().OpenUI("LootPanel", nullptr, UIArgs{std::any(chapterId)});
}

// Switching off only hides the opened part. The choice itself is overwritten by the row that is
// switched on, and Refresh reads it back from the panel.
void ChapterNode::touchChoose(bool on) {
    Show(nowRoot, on);
    if (!on) return;
    auto* record = dynamic_cast<Data*>(data.get());
    if (FightPanel* owner = Owner()) owner->curChapter = record ? record->id : chapterId;
}

// Recolours the recommendation alone, using the best carried by the event; progress, buttons and
// selection stay untouched.
void ChapterNode::UpDpsData(BigInteger best) { ShowDps("#FF0000", "#1DB34A", best); }

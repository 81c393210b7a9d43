// The synthesis page: list, best line-up, speech bubble and the trial's start.
#include "panels/progression/hechengPanel.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Preloader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "panels/progression/openHechengPanel.h"
#include "panels/progression/redPotMono.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_zorbitStatic.h"
#include "ui/CommonMethodHints.h"
#include "ui/PrefabManager.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DamageText.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {


// Worth is stored as text. A missing row, or text that does not start with a number, gives 0
// because from_chars leaves its target untouched on failure; such a cell adds nothing to touchSum.
int Worth(int level) {
    const Table_zorbitStatic::Data* row = Table_zorbitStatic::Rows().Find(level);
    int worth = 0;
    if (row) std::from_chars(row->worth.data(), row->worth.data() + row->worth.size(), worth);
    return worth;
}

// The stored best line-up, 4 rows of 4 cells; none when absent or not of that shape (said in
// the log when `report`).
std::optional<std::array<std::array<int, 4>, 4>> StoredLineUp(bool report = true) {
    if (!SaveDataManager::HasKey(SaveKeys::Endless_towerArray_BestSave)) return std::nullopt;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array and so fails the shape check below like any other wrong grid.
    const nlohmann::json grid = nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::Endless_towerArray_BestSave, ""), nullptr, false);
    std::array<std::array<int, 4>, 4> cells{};
    bool shaped = grid.is_array() && grid.size() == 4;
    // The shaped flag ends both loops at the first mismatch, so no cell is read from a grid of
    // another size. A cell such as 3.0 or "3" fails too: only JSON integers count.
    for (std::size_t i = 0; shaped && i < 4; ++i) {
        shaped = grid[i].is_array() && grid[i].size() == 4;
        for (std::size_t j = 0; shaped && j < 4; ++j) {
            shaped = grid[i][j].is_number_integer();
            if (shaped) cells[i][j] = grid[i][j].get<int>();
        }
    }
    if (!shaped) {
        if (report) engine::Log::Error("hechengPanel: the stored best line-up is not a 4 x 4 grid; it is not shown");
        return std::nullopt;
    }
    return cells;
}

// The level whose picture a cell shows: its picture's name is the level number.
int LevelOfPicture(const engine::GameObject* cell) {
    const auto* image = cell ? cell->GetComponent<engine::Image>() : nullptr;
    if (!image || !image->sprite()) return 0;
    const std::string& name = image->sprite()->name();
    const std::size_t slash = name.rfind('/');
    // Takes what follows the last slash, or the whole name if there is none: "a/b/12" gives 12,
    // while "a/b/12x" gives 0 because the digits must reach the end.
    const std::string_view digits = slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
    int level = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    return ec == std::errc() && end == digits.data() + digits.size() ? level : 0;
}

}  // namespace

// --- hechenData ---

void hechenData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("popNumText", &hechenData::popNumText)
        .Ref("tu", &hechenData::tu)
        .Ref("lockUI", &hechenData::lockUI)
        .Ref("touchBtn", &hechenData::touchBtn)
        .Ref("composeBtn", &hechenData::composeBtn)
        .Ref("redPot", &hechenData::redPot);
}

void hechenData::Start() {
    BindClick(touchBtn, this, &hechenData::onTouchBtn);
    BindClick(composeBtn, this, &hechenData::touchHechenBtn);
}

void hechenData::setData(int level, engine::LayoutGroup* group) {
    zorbitId = level;
    SetText(popNumText, std::to_string(Population(level)));
    if (Population(level) >= 300) SaveDataManager::SaveInt(SaveKeys::hechengLock_(level), 1);
    layoutGroup = engine::Ref<engine::LayoutGroup>(group);
    if (level >= 2) SetText(TextAt(lockUI.Get(), {0}), PlayerData::GetZorbitName(level - 1).value_or("") + "数量>300");
    if (redPotMono* dot = redPot.Get()) {
        // The object's name doubles as the red dot's key: onTouchBtn passes it to DecRedDot, so it
        // must differ per level, and it is set before init() runs.
        dot->gameObject()->SetName("hechenData" + std::to_string(level));
        dot->init();
    }
}

void hechenData::ShowPicture() {
    engine::Image* image = tu.Get();
    const std::string path = PlayerData::GetTowerSpritePath(zorbitId);
    if (image && !(image->sprite() && image->sprite()->name() == path)) SetSprite(image, path);
}

void hechenData::onTouchBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    if (zorbitId >= Const::MaxUnitLevel() - 1) return;  // the highest level has no synthesis
    if (redPotMono* dot = redPot.Get()) PlayerData::Instance().DecRedDot(dot->gameObject()->name());
    UIManager::Instance().OpenUI("openHechengPanel", nullptr, {zorbitId});
}

void hechenData::touchHechenBtn() {
    // Needs at least 2 of this level and 10 Coin: with 2 Zorbits and 9 Coin the second test stops
    // it. Nothing is spent here; composePanel just receives the level and the one above.
    if (Population(zorbitId) <= 1) {
        TipsManager::Instance().ShowTip("当前佐比特不足");
        return;
    }
    if (PlayerData::Instance().Coin <= 9) {
        TipsManager::Instance().ShowTip("当前合成石不足");
        return;
    }
    UIManager::Instance().OpenUI("composePanel", nullptr, {zorbitId, zorbitId + 1});
}

void hechenData::show() { SetActive(lockUI, false); }

void hechenData::hide() { SetActive(lockUI, true); }

// --- hechengPanel ---

void hechengPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("HechengCom", &hechengPanel::HechengCom)
        .Ref("Com", &hechengPanel::Com)
        .Ref("ComD", &hechengPanel::ComD)
        .Ref("towerDps", &hechengPanel::towerDps)
        .Ref("towerTouchText", &hechengPanel::towerTouchText)
        .Ref("towerCnt", &hechengPanel::towerCnt)
        .Ref("endlessStartBtn", &hechengPanel::endlessStartBtn)
        .Ref("tipsBtn", &hechengPanel::tipsBtn)
        .Ref("tipsPanel", &hechengPanel::tipsPanel)
        .Ref("pop_text", &hechengPanel::pop_text);
}

// Writes the flag and never takes it back, so a level stays unlocked when its population later
// drops below the threshold. Awake and popUpData call it before ShowIfOwned, which reads the flag
// to decide on the red dot; in the other order the dot would appear one refresh late.
void hechengPanel::UnlockIfReached(int level) const {
    if (Population(level) >= openHechengPanel::UnlockThreshold(level))
        SaveDataManager::SaveInt(SaveKeys::hechengLock_(level), 1);
}

// Queues what Awake will draw: the page's template, the item template, and the pictures of owned
// levels and of the stored line-up. The population test matches ShowIfOwned; keep the two in step,
// or pictures are loaded for hidden items or missed for visible ones.
void hechengPanel::Preload() {
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    engine::Preloader& preloader = app->GetOrAddSystem<engine::Preloader>();
    for (const auto& [name, path] : PrefabManager::templatePaths())
        if (name == "hechengPanel") preloader.AddTemplate(path);
    preloader.AddTemplate(kItemPath);
    for (int n = 1; n <= Const::MaxUnitLevel() - 1; ++n)
        if (Population(n) >= 1) preloader.Add<engine::Sprite>(PlayerData::GetTowerSpritePath(n));
    // Awake reads the same line-up and reports a bad one, so this read stays quiet to avoid
    // logging it twice.
    if (const auto grid = StoredLineUp(false))
        for (const auto& row : *grid)
            for (int cell : row)
                if (cell >= 1) preloader.Add<engine::Sprite>(PlayerData::GetTowerSpritePath(cell));
}

void hechengPanel::Awake() {
    // Filled as it is made, not on its first frame: the frame that makes it draws it, and would
    // show the template's line-up and an empty list for a frame.
    timeUp = kSpeechSeconds;
    lastLine = -1;
    lastZorbitLevel = -1;
    engine::GameObject* list = HechengCom.Get();
    auto item = ResourceManager::Instance().Load<engine::Template>(kItemPath);
    auto* group = list ? list->GetComponent<engine::LayoutGroup>() : nullptr;
    for (int n = 1; list && item && n <= Const::MaxUnitLevel() - 1; ++n) {
        engine::GameObject* entry = engine::Instantiate(*item, list);
        auto* data = entry ? entry->GetComponent<hechenData>() : nullptr;
        if (!data) continue;
        data->setData(n, group);
        UnlockIfReached(n);
        ShowIfOwned(*data);
    }
    SetText(towerCnt, std::to_string(PlayerData::Instance().GetTotalPopulation()));
    touchSum = 0;

    if (const auto grid = StoredLineUp()) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const int cell = (*grid)[i][j];
                // Row 2, column 3 is child 11. Com and ComD share this numbering, so an empty cell
                // hides the same child in both.
                const std::size_t k = static_cast<std::size_t>(i * 4 + j);
                if (cell < 1) {
                    SetActive(ChildAt(Com.Get(), k), false);
                    SetActive(ChildAt(ComD.Get(), k), false);
                } else {
                    if (engine::GameObject* picture = ChildAt(Com.Get(), k))
                        SetSprite(picture->GetComponent<engine::Image>(), PlayerData::GetTowerSpritePath(cell));
                    // The filled cells add up to the figure shown below; StartContinues and
                    // touchStartBtn later compare it with the worth of a single level 1 Zorbit.
                    touchSum += Worth(cell);
                }
            }
    } else {
        SetActive(Com, false);
    }
    SetText(towerDps, BigNumber::Format(TowerEndlessData::Instance().bestSaveDps));
    SetText(towerTouchText, BigNumber::Format(BigInteger(touchSum)));
}

void hechengPanel::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_popUpData>(this, &hechengPanel::popUpData),
        bus.Subscribe<EventType::UI_closeStartMainUI>(this, &hechengPanel::close)};
    BindClick(endlessStartBtn, this, &hechengPanel::touchStartBtn);
    BindClick(tipsBtn, this, &hechengPanel::touchTipsBtn);
    PlayerData::Instance().DecRedDot("zhengRunRedPot");
    bus.Dispatch<EventType::OnEnterHCPanel>();
    bus.Dispatch<EventType::UI_closeFightPanel>();
    rankPop();
}

void hechengPanel::Update() {
    if (timeUp <= 0.0f) {
        timeUp = kSpeechSeconds;
        rankPop();
    } else {
        timeUp -= engine::Time::deltaTime();
    }
}

// Picks a visible cell at random, reads its level back from the picture's name and fills the
// bubble with one of that level's two lines. With no visible cell, or no table row for the level,
// it returns and the bubble and the remembered speaker stay as they were.
void hechengPanel::rankPop() {
    engine::GameObject* cells = Com.Get();
    PopText* bubble = pop_text.Get();
    if (!cells || !bubble || cells->childCount() == 0) return;
    // A line-up without any Zorbit has nobody to speak.
    bool anyone = false;
    for (std::size_t k = 0; k < cells->childCount(); ++k) anyone = anyone || cells->GetChild(k)->activeSelf();
    if (!anyone) return;
    engine::GameObject* cell = nullptr;
    // Ends only because at least one cell is known to be active; without the check above, a
    // line-up with every cell hidden would loop forever.
    do {
        cell = cells->GetChild(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells->childCount()))));
    } while (!cell->activeSelf());
    const int level = LevelOfPicture(cell);
    const Table_zorbitStatic::Data* row = Table_zorbitStatic::Rows().Find(level);
    if (!row) return;
    const engine::Vec2 at = cell->transform().position();
    bubble->transform().SetPosition(at);
    std::string line;
    if (level == lastZorbitLevel) {
        if (lastLine == 2) {
            line = row->line1;
            lastLine = 1;
        } else {
            line = row->line2;
            lastLine = 2;
        }
    } else {
        lastZorbitLevel = level;
        const bool first = engine::Random::Range(0, 2) == 0;
        line = first ? row->line1 : row->line2;
        lastLine = first ? 1 : 2;
    }
    bubble->setText(line);
    PlaceOverLineUp(*bubble, *cells);
}

void hechengPanel::PlaceOverLineUp(PopText& bubble, const engine::GameObject& cells) {
    // The bubble speaks from the band above the line-up, over the speaker's column: on the
    // tiles it would hide the Zorbits it speaks for. It stays inside the line-up's panel.
    // Worked out in the bubble's parent's space from sizes, not drawn corners: the bubble is
    // still scaled down by its closing animation when it is filled again.
    const engine::RectTransform* grid = cells.rectTransform();
    const engine::GameObject* panel = cells.parent() ? cells.parent()->parent() : nullptr;
    const engine::RectTransform* frame = panel ? panel->rectTransform() : nullptr;
    const engine::Transform* space = bubble.transform().parent();
    engine::Image* face = bubble.dTu.Get();
    const engine::RectTransform* box = face ? face->rectTransform() : bubble.rectTransform();
    if (!grid || !frame || !space || !box) return;
    engine::Vec2 g[4], f[4];
    grid->GetWorldCorners(g);
    frame->GetWorldCorners(f);
    for (engine::Vec2* corners : {g, f})
        for (int i = 0; i < 4; ++i) corners[i] = space->InverseTransformPoint(corners[i]);
    const engine::Vec2 size = box->rect().size();
    // The face may sit off the bubble's origin, so its local offset is added; without a face the
    // bubble's own rect is measured and the offset is zero.
    const engine::Vec2 centre = bubble.transform().localPosition() + (face ? box->localPosition() : engine::Vec2{});
    const float gap = 6.0f;
    // Brings the bubble's bottom edge to the gap above the line-up's top. With the top at 100,
    // centre.y 40 and height 60, the bottom is at 10 and the shift is 100 + 6 - 10 = 96, which
    // puts it at 106.
    engine::Vec2 shift{0.0f, g[1].y + gap - (centre.y - size.y * 0.5f)};
    const float left = centre.x - size.x * 0.5f;
    const float right = centre.x + size.x * 0.5f;
    // With the frame's left side at -300 and the bubble's at -320, the shift is -300 + 6 + 320 =
    // 26, leaving the bubble at -294. One that sticks out on both sides is aligned to the left, as
    // that test comes first.
    if (left < f[0].x + gap) shift.x = f[0].x + gap - left;
    else if (right > f[3].x - gap) shift.x = f[3].x - gap - right;
    bubble.transform().SetLocalPosition(bubble.transform().localPosition() + shift);
}

// Searches by zorbitId because a child's index does not tell its level: popUpData reorders the
// children while it walks the levels.
hechenData* hechengPanel::FindItem(int level) const {
    engine::GameObject* list = HechengCom.Get();
    for (std::size_t i = 0; list && i < list->childCount(); ++i)
        if (auto* item = list->GetChild(i)->GetComponent<hechenData>(); item && item->zorbitId == level) return item;
    return nullptr;
}

void hechengPanel::popUpData() {
    TowerEndlessData& endless = TowerEndlessData::Instance();
    if (!endless.IsFormationAffordable()) ShowTipsPanel();
    SetText(towerCnt, std::to_string(PlayerData::Instance().GetTotalPopulation()));
    if (engine::GameObject* list = HechengCom.Get())
        if (auto* group = list->GetComponent<engine::LayoutGroup>()) group->SetEnabled(true);
    for (int n = 1; n <= Const::MaxUnitLevel() - 1; ++n) {
        hechenData* item = FindItem(n);
        if (!item) continue;
        SetText(item->popNumText, std::to_string(Population(n)));
        // Moving each item to the end in ascending level order sorts the list: 2, 1, 3 becomes 2,
        // 3, 1, then 3, 1, 2, then 1, 2, 3.
        item->gameObject()->SetAsLastSibling();
        UnlockIfReached(n);
        ShowIfOwned(*item);
    }
}

void hechengPanel::ShowIfOwned(hechenData& item) {
    // Most levels are not reached for long: reading every level's picture when the page is
    // built made its first frame slow, for items nobody sees.
    const bool owned = Population(item.zorbitId) >= 1;
    item.gameObject()->SetActive(owned);
    if (!owned) return;
    item.ShowPicture();
    item.show();
    // The dot calls the player to a synthesis that can be made: none while it is locked.
    if (redPotMono* dot = item.redPot.Get())
        dot->gameObject()->SetActive(SaveDataManager::LoadInt(SaveKeys::hechengLock_(item.zorbitId), 0) != 0);
}

void hechengPanel::touchTipsBtn() { ShowTipsPanel(); }

// Tells the tip what touchStartBtn would offer, so their conditions must change together. If a
// level 1 Zorbit is worth 1, an affordable line-up of sum 1 continues directly; sum 5 can continue
// when nowOverUse is false and unused Zorbits exist; sum 0, as with no stored line-up, restarts.
bool hechengPanel::StartContinues() const {
    const TowerEndlessData& endless = TowerEndlessData::Instance();
    if (!endless.IsFormationAffordable()) return false;
    const int w1 = Worth(1);
    if (touchSum == w1) return true;
    return touchSum > w1 && !endless.nowOverUse && endless.HasUnusedZorbits();
}

void hechengPanel::ShowTipsPanel() {
    SetText(TextAt(tipsPanel.Get(), {0, 0}), StartContinues() ? kContinueNotice : kRestartNotice);
    SetActive(tipsPanel, true);
}

void hechengPanel::touchStartBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    TowerEndlessData& endless = TowerEndlessData::Instance();
    const int w1 = Worth(1);
    const bool rebuildable = endless.IsFormationAffordable();
    if (rebuildable && touchSum > w1 && !endless.nowOverUse) {
        // Makes the callbacks for the box's buttons. The box may still be open when the page is
        // gone, so each holds a Ref and then does nothing.
        auto start = [self = engine::Ref<hechengPanel>(this)](bool best) {
            return [self, best] {
                if (hechengPanel* page = self.Get()) page->StartTrial(best);
            };
        };
        // Continuing is offered just when unused Zorbits remain; otherwise the box only confirms a
        // restart, and its second button has no callback.
        if (endless.HasUnusedZorbits())
            CommonMethod::ShowHintBox("继续试炼", "重新开始", "继续试炼", start(true), start(false), "补充当前试炼阵容", true,
                                      nullptr);
        else
            CommonMethod::ShowHintBox("确定", "取消", "重新开始", start(false), nullptr, "重组当前试炼阵容", true, nullptr);
        return;
    }
    // Starts without asking: best is true only for an affordable line-up whose sum equals one
    // level 1 Zorbit, and the remaining cases start with false.
    StartTrial(touchSum == w1 && rebuildable);
}

void hechengPanel::StartTrial(bool best) {
    // Unsubscribes before the events below go out, so a UI_closeStartMainUI raised by them cannot
    // call close() again. The rest uses just managers and the argument, not the page being
    // destroyed.
    close();
    EventManager::Instance().Dispatch<EventType::StartEndless>(best);
    UIManager::Instance().CloseUI("StartPanel", true);
    PlayerData::Instance().DecRedDot("shilianRedPot");
}

void hechengPanel::Unsubscribe() { m_subscriptions.Clear(); }

void hechengPanel::close() {
    Unsubscribe();
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

// Covers a page destroyed by other means than close(); after close() it runs once more on
// subscriptions already cleared.
void hechengPanel::OnDestroy() { Unsubscribe(); }

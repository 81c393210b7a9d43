// The screen crawler: from the start screen of a well-advanced save, with a ranked group on
// the local server, every screen the game opens is opened by tapping, every control a player
// can tap in it is tapped (and in what that opens, two levels deep), and every state reached
// is read by the layout check. A tap on a control that looks tappable and changes nothing on
// the screen is a finding too. The way back is the one the screen offers (its close or back
// button); where there is none, the game is started afresh and the taps that led there are
// played again. A mining fight, which no screen a player sees starts afresh, is the one the
// player left: the game takes it up as it starts, and the crawl plays it on frame by frame
// until it is won.
//
// Under the sanitizers the crawl reads one screen shape (the tall one with the notch) one level
// deep, and asks only for the screens that level reaches, which keeps its time within the
// suite's; the release build reads both, two deep, and asks for every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BattleScreenFixture.h"
#include "LateSave.h"
#include "battle/MiningComponent.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/MiningBossDataCom.h"
#include "data/SaveDataManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "support/LayoutCheck.h"
#include "services/AdManager.h"
#include "support/LocalServer.h"
#include "tables/Table_MiningFighting_bossData.h"
#include "ui/UIManager.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A control as the crawl finds it again after a fresh start: its scene path and which of the
// controls with that path it is (rows of a list share one).
struct ControlRef {
    std::string path;
    std::size_t ordinal = 0;
};

// How deep the crawl taps: the controls of each screen it starts from (level 1) and of what
// those open (level 2); what a level-2 tap opens is read but not tapped through. Under the
// sanitizers, one level: each screen's controls tapped and what they open read.
constexpr int kDepth = kSanitized ? 0 : 1;

constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel/";
constexpr const char* kFight = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/";

// The screens the crawl starts from, each reached by its taps from the start screen: the five
// pages of the start screen, a chapter's and a ranked battle screen, the result screens of
// runs given up, states only repeated taps reach, and a mining fight fought out and won.
struct Entry {
    const char* name;
    std::vector<ControlRef> taps;
    // What the save holds beside the late player's keys, stored before the game starts.
    void (*store)() = nullptr;
    // After the taps the game plays on, frame by frame, until this holds (a fight fought out).
    bool (*playUntil)() = nullptr;
};
// The taps into a run, then its pause button, "结束挑战" and the confirming "结束".
std::vector<ControlRef> WithRunGivenUp(std::vector<ControlRef> taps) {
    taps.push_back({"Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/topBar/Icon_Set_154"});
    taps.push_back({"Dialog/UIRoot/HintBoxUI/PlayerSetPanel/frame/overBtn"});
    taps.push_back({"Dialog/UIRoot/HintBoxUI/gameOverTipsPanel/bg/ovreBtn"});
    return taps;
}
const Entry kEntries[] = {
    {"fight page", {}},
    {"synthesis page", {{std::string(kStart) + "bottom/toggle"}}},
    {"academy page", {{std::string(kStart) + "bottom/toggle (1)"}}},
    {"workshop page", {{std::string(kStart) + "bottom/toggle (3)"}}},
    {"tech page", {{std::string(kStart) + "bottom/toggle (4)"}}},
    {"chapter battle",
     {{std::string(kFight) + "ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)/startBtn"},
      {"Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout/CardSelect(Clone)"},
      {"Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton"}}},
    {"ranked battle",
     {{std::string(kFight) + "top/RankEndlessEntrance/EndlessRankBtn"},
      {"Dialog/UIRoot/HintBoxUI/EndlessRankPanel/bg/StartButton"},
      {"Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout/CardSelect(Clone)"},
      {"Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton"}}},
    // The result screens of a run given up from its pause panel, with the run's own figures:
    // a chapter's, a ranked trial's and an endless run's.
    {"chapter result", WithRunGivenUp({{std::string(kFight) + "ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)/startBtn"},
                                       {"Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout/CardSelect(Clone)"},
                                       {"Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton"}})},
    {"ranked result", WithRunGivenUp({{std::string(kFight) + "top/RankEndlessEntrance/EndlessRankBtn"},
                                      {"Dialog/UIRoot/HintBoxUI/EndlessRankPanel/bg/StartButton"},
                                      {"Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout/CardSelect(Clone)"},
                                      {"Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton"}})},
    {"endless result", WithRunGivenUp({{std::string(kStart) + "bottom/toggle"},
                                       {std::string(kStart) + "middle/hechengPanel(Clone)/Image/stratBtn"},
                                       {"Dialog/UIRoot/HintBoxUI/HintBox/bg/okBtn"}})},
    // States only repeated taps reach: the dispatch picker, and the ten-times button after
    // three upgrades of one card.
    {"dispatch picker",
     {{std::string(kStart) + "bottom/toggle (3)"},
      {std::string(kStart) + "middle/MiningPanel(Clone)/Mining/questBtn"},
      {"Dialog/DialogRoot/NormalUI/QuestPanel/bg/list/Viewport/Content/QuestItem(Clone)/sendBtn"}}},
    {"ten-times button",
     {{std::string(kStart) + "bottom/toggle (1)"},
      {std::string(kStart) + "middle/xueYuanPanel(Clone)/JinjiePanel/UpgradePanel/Viewport/Content/jinjieData(Clone)/Button"},
      {std::string(kStart) + "middle/xueYuanPanel(Clone)/JinjiePanel/UpgradePanel/Viewport/Content/jinjieData(Clone)/Button"},
      {std::string(kStart) + "middle/xueYuanPanel(Clone)/JinjiePanel/UpgradePanel/Viewport/Content/jinjieData(Clone)/Button"}}},
    // A mining fight the player left, which the game takes up again as it starts: its skill
    // offer answered, the fight read as it runs, then fought until the boss is beaten and the
    // result shows what the boss pays.
    {"mining win",
     {{"Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout/CardSelect(Clone)"},
      {"Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton"}},
     LateSave::StorePendingMiningFight,
     [] { return UIManager::Instance().GetOpenUI("MiningGameOverPanel") != nullptr; }},
};

struct Finding {
    std::string where;  // the taps that led there
    std::string what;
};

class ScreenCrawler : public BattleScreenFixture, public testing::WithParamInterface<ScreenShape> {
protected:
    ScreenCrawler() {
        screenSize = GetParam().size;
        offscreen = true;
    }

    void SetUp() override {
        BattleScreenFixture::SetUp();
        Begin();
    }
    void TearDown() override {
        BattleScreenFixture::TearDown();
        server.reset();
    }

    // The late player's game on the start screen: chapter 7, every feature open, forty
    // players in the group, the season moved on by days.
    void Begin() {
        engine::Settings::Set(engine::Screen::kNotchHeightSetting, std::to_string(GetParam().notch));
        server = std::make_unique<LocalServer>();
        const std::int64_t at = LateSave::kNowMs + 2 * 86400 * 1000;
        server->SetNowMs(at);
        engine::Settings::Set(engine::Settings::kServerUrl, server->BaseUrl());
        now = CommonMethod::FromUnixMs(at);
        LateSave::SeedGroup(*server, 39);
        LateSave::Store(7);
        if (entry && entry->store) entry->store();
        playedOn = false;
        StartGame();
        StepSeconds(0.5);
    }

    // Everything forgotten, the game started again and the taps played again; where the
    // entry plays on after its taps, it does so before the taps that follow (unless
    // `playOn` is false and there are none).
    bool Replay(const std::vector<ControlRef>& taps, bool playOn = true) {
        ++restarts;
        BattleScreenFixture::TearDown();
        server.reset();
        BattleScreenFixture::SetUp();
        Begin();
        for (std::size_t i = 0; i <= taps.size(); ++i) {
            if (entry && entry->playUntil && i == entry->taps.size() && (playOn || i < taps.size()) && !PlayOn()) return false;
            if (i == taps.size()) break;
            engine::GameObject* control = Find(taps[i]);
            if (!control) return false;
            TapAndSettle(*control);
        }
        return true;
    }
    // The frames of up to 40 s until the entry's end holds, then those of its opening.
    bool PlayOn() {
        playedOn = true;
        for (int frame = 0; frame < 40 * 60; ++frame) {
            if (entry->playUntil()) {
                StepSeconds(0.6);
                return true;
            }
            StepFrame();
        }
        return false;
    }

    // A tap, then the frames of 0.4 s and as many more as the server's replies take to come.
    void TapAndSettle(engine::GameObject& control) {
        Tap(control);
        StepSeconds(0.4);
        engine::HttpSystem* http = engine::HttpSystem::Get();
        StepUntil([http] { return !http || http->pendingCount() == 0; }, 10.0);
        StepFrame(2);
    }

    // The screens open now: each panel of the two layers, the start screen's page and the
    // dialogs a screen keeps inside itself.
    static std::string Signature() {
        std::string out;
        for (engine::GameObject* layer : {UIManager::Instance().normalRoot(), UIManager::Instance().hintBoxRoot()}) {
            for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
                engine::GameObject* panel = layer->GetChild(i);
                if (panel->IsDestroyed() || !panel->activeInHierarchy()) continue;
                out += panel->name() + "{";
                std::vector<engine::GameObject*> stack{panel};
                while (!stack.empty()) {
                    engine::GameObject* o = stack.back();
                    stack.pop_back();
                    for (std::size_t c = 0; c < o->childCount(); ++c) {
                        engine::GameObject* child = o->GetChild(c);
                        if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
                        // Pages, dialogs kept inside a screen, and bubbles.
                        if (o->name() == "middle" || o->name() == "DialogRoot" || (o == panel && IsDialogLike(*child)))
                            out += child->name() + ",";
                        if (o->name() == "middle" || o->name() == "DialogRoot" || o == panel || child->name().find("(Clone)") != std::string::npos)
                            stack.push_back(child);
                    }
                }
                out += "}";
            }
        }
        return out;
    }
    // A child of a screen that stands over it as a dialog of its own: a full-screen backdrop,
    // or a bubble the screen made (a clone).
    static bool IsDialogLike(const engine::GameObject& o) {
        if (o.name().find("(Clone)") != std::string::npos) return true;
        const engine::RectTransform* rt = o.rectTransform();
        return rt && rt->anchorMin().x == 0 && rt->anchorMin().y == 0 && rt->anchorMax().x == 1 && rt->anchorMax().y == 1 &&
               o.GetComponent<engine::Graphic>() != nullptr && o.name() != "bg";
    }

    // The screen on top: the last open panel of the hint-box layer, else of the normal layer.
    static engine::GameObject* Top() {
        for (engine::GameObject* layer : {UIManager::Instance().hintBoxRoot(), UIManager::Instance().normalRoot()})
            for (std::size_t i = layer ? layer->childCount() : 0; i-- > 0;) {
                engine::GameObject* panel = layer->GetChild(i);
                if (!panel->IsDestroyed() && panel->activeInHierarchy()) return panel;
            }
        return nullptr;
    }

    // The controls a player can tap on the top screen: shown, interactable, on the screen and
    // the topmost thing under their middle.
    std::vector<ControlRef> Tappable() {
        std::vector<ControlRef> out;
        engine::GameObject* top = Top();
        if (!top) return out;
        engine::UiSystem::UpdateNow();
        std::map<std::string, std::size_t> seen;
        std::vector<engine::GameObject*> stack{top};
        std::vector<engine::GameObject*> order;
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
            order.push_back(o);
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
        }
        for (engine::GameObject* o : order) {
            const std::string path = o->Path();
            const std::size_t ordinal = seen[path]++;
            const auto* control = o->GetComponent<engine::Selectable>();
            if (!control || !control->isActiveAndEnabled() || !control->interactable() || !o->rectTransform()) continue;
            if (!Reachable(*o)) continue;
            out.push_back({path, ordinal});
        }
        return out;
    }
    // On the screen, and a tap on its middle reaches it.
    bool Reachable(engine::GameObject& o) {
        engine::UiSystem::UpdateNow();
        if (!o.rectTransform()) return false;
        const engine::Vec2 c = engine::RectLayout::ScreenRect(*o.rectTransform(), nullptr).center();
        if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(screenSize.x) || c.y > static_cast<float>(screenSize.y)) return false;
        return ReachesAt(o, c);
    }
    // A tap at p reaches the control (what the finger lands on is it or inside it).
    static bool ReachesAt(engine::GameObject& control, engine::Vec2 p);

    // The ordinal-th shown object of that path, in the order Tappable lists them.
    static engine::GameObject* Find(const ControlRef& ref) {
        std::size_t n = 0;
        for (engine::GameObject* layer : {UIManager::Instance().hintBoxRoot(), UIManager::Instance().normalRoot()}) {
            std::vector<engine::GameObject*> stack{layer};
            while (!stack.empty()) {
                engine::GameObject* o = stack.back();
                stack.pop_back();
                if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
                const std::string path = o->Path();
                if (ref.path.rfind(path, 0) != 0) continue;  // not on the way
                if (path == ref.path && n++ == ref.ordinal) return o;
                for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
            }
        }
        return nullptr;
    }

    // A coarse picture of the screen to tell whether a tap changed what is drawn.
    std::vector<engine::Pixel> Picture() {
        std::vector<engine::Pixel> samples;
        auto shot = Screenshot();
        if (!shot) return samples;
        for (int y = 0; y < shot->height(); y += 6)
            for (int x = 0; x < shot->width(); x += 6) samples.push_back(shot->pixels()[static_cast<std::size_t>(y) * shot->width() + x]);
        return samples;
    }

    std::string Describe(const std::vector<ControlRef>& taps) const {
        std::string out = "start";
        for (std::size_t i = 0; i < taps.size(); ++i) {
            if (playedOn && entry && i == entry->taps.size()) out += " > (played on)";
            const ControlRef& t = taps[i];
            std::string path = t.path;
            for (const char* prefix : {"Dialog/DialogRoot/NormalUI/", "Dialog/UIRoot/HintBoxUI/"})
                if (path.rfind(prefix, 0) == 0) path.erase(0, std::string(prefix).size());
            out += " > " + path + (t.ordinal ? "#" + std::to_string(t.ordinal) : "");
        }
        if (playedOn && entry && taps.size() == entry->taps.size()) out += " > (played on)";
        return out;
    }

    // Every active object of the two layers.
    static std::set<const engine::GameObject*> Shown() {
        std::set<const engine::GameObject*> out;
        for (engine::GameObject* layer : {UIManager::Instance().normalRoot(), UIManager::Instance().hintBoxRoot()}) {
            std::vector<engine::GameObject*> stack{layer};
            while (!stack.empty()) {
                engine::GameObject* o = stack.back();
                stack.pop_back();
                if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
                out.insert(o);
                for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            }
        }
        return out;
    }
    // What a tap brought up over the screen: a bubble the screen made under itself, else the
    // largest object that appeared (its parent was shown before), if it covers a twenty-fifth
    // of the screen or more: a popup or bubble the
    // screen keeps inside itself; nullptr when none did.
    engine::GameObject* Popup(const std::set<const engine::GameObject*>& before) {
        engine::GameObject* popup = nullptr;
        float largest = 0.04f * static_cast<float>(screenSize.x * screenSize.y);
        engine::UiSystem::UpdateNow();
        for (const engine::GameObject* o : Shown()) {
            if (before.count(o) || !o->parent() || !before.count(o->parent())) continue;
            // A screen's own bubble (made under the screen itself) counts whatever its size.
            const engine::GameObject* panel = o->parent();
            const bool bubble = o->name().find("(Clone)") != std::string::npos && panel->parent() &&
                                (panel->parent() == UIManager::Instance().hintBoxRoot() || panel->parent() == UIManager::Instance().normalRoot());
            const float area = bubble ? 1e12f : Extent(*o);
            if (area < largest) continue;
            largest = area;
            popup = const_cast<engine::GameObject*>(o);
        }
        return popup;
    }

    // The area on screen of what an object draws (its pictures and texts, itself included).
    static float Extent(const engine::GameObject& root) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::vector<const engine::GameObject*> stack{&root};
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            if (!o->GetComponent<engine::Graphic>() || !o->rectTransform()) continue;
            const engine::Rect r = engine::RectLayout::ScreenRect(*o->rectTransform(), nullptr);
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
        return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0.0f;
    }

    // Reads the state reached by `taps` (already on screen): the screen on top, or the popup
    // the last tap brought up over it.
    void Read(const std::vector<ControlRef>& taps, std::size_t fromLog, engine::GameObject* popup = nullptr) {
        ++states;
        if (std::getenv("ZORBITS_CRAWL_LOG")) std::printf("state %d %s%s\n", states, Describe(taps).c_str(), popup ? (" [" + popup->name() + "]").c_str() : "");
        // Drawn for people to look at when asked for: $ZORBITS_SCREENSHOT_DIR/crawl_<test>_<state>.png,
        // named for the test and its shape, since the crawls run side by side.
        if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir)
            if (auto shot = Screenshot()) {
                std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
                std::replace(test.begin(), test.end(), '/', '_');
                shot->SavePng(std::filesystem::path(dir) / ("crawl_" + test + "_" + std::to_string(states) + ".png"));
            }
        engine::GameObject* top = popup ? popup : Top();
        if (top) seen.insert(top->name());
        // The global list's countdown: the template's "剩余时间：" with the days and hours left.
        if (top && top->name() == "GlobalRankDialog")
            if (const engine::GameObject* countdown = top->Find("bg/CountDownText"))
                if (const auto* text = countdown->GetComponent<engine::Text>()) globalCountdown = text->text();
        if (engine::GameObject* page = engine::GameObject::FindGlobal(std::string(kStart) + "middle"))
            for (std::size_t i = 0; i < page->childCount(); ++i)
                if (page->GetChild(i)->activeInHierarchy()) seen.insert(page->GetChild(i)->name());
        if (!top) {
            findings.push_back({Describe(taps), "no screen open"});
            return;
        }
        for (const LayoutFinding& f : CheckScreen(*top, logs(), fromLog))
            findings.push_back({Describe(taps), f.kind + ": " + f.path + (f.other.empty() ? "" : " [" + f.other + "]") + " " + f.detail});
    }

    // Taps every control of the screen the taps lead to; what opens a new screen is crawled
    // in turn while `depth` allows, then left by its way back.
    void Crawl(const std::vector<ControlRef>& taps, int depth) {
        const std::string home = Signature();
        const std::vector<ControlRef> controls = Tappable();
        if (std::getenv("ZORBITS_CRAWL_LOG"))
            for (const ControlRef& c : controls) std::printf("  control %s#%zu\n", c.path.c_str(), c.ordinal);
        for (const ControlRef& ref : controls) {
            // The start screen's tabs are screens to start from, and its header is crawled
            // from the first page only.
            if (ref.path.rfind(std::string(kStart) + "bottom/", 0) == 0) continue;
            if (!taps.empty() && ref.path.rfind(std::string(kStart) + "top/", 0) == 0) continue;
            if (Signature() != home && !(Replay(taps) && Signature() == home)) {
                findings.push_back({Describe(taps), "the screen is not reached again by the same taps"});
                return;
            }
            // A tap before may have hidden it (another tab of the page): the screen as it
            // was reached.
            engine::GameObject* control = Find(ref);
            if ((!control || !Reachable(*control)) && Replay(taps)) control = Find(ref);
            if (control && !Reachable(*control)) control = nullptr;
            if (!control) {
                if (std::getenv("ZORBITS_CRAWL_LOG")) std::printf("  gone %s#%zu\n", ref.path.c_str(), ref.ordinal);
                continue;
            }
            std::vector<ControlRef> path = taps;
            path.push_back(ref);
            const std::string reached = Visit(path, *control, home);
            if (reached == home) continue;
            // A new screen is crawled when first reached.
            if (visited.insert(reached).second && depth < kDepth) Crawl(path, depth + 1);
            GoBack(home);
        }
    }

    // Taps the control (the last of `path`) and reads what it leads to: the findings of the
    // state reached, and "changed nothing" when a control that looks tappable changed nothing
    // on the screen. The screens open afterwards (their signature).
    std::string Visit(const std::vector<ControlRef>& path, engine::GameObject& control, const std::string& home) {
        const auto* graphic = control.GetComponent<engine::Graphic>();
        const bool looksTappable = graphic && graphic->color().a * graphic->tint().a >= 0.05f;
        // A chosen tab tapped again stays as it is.
        const auto* toggle = control.GetComponent<engine::Toggle>();
        const bool chosenTab = toggle && toggle->isOn() && toggle->group();
        // The last tap's floating tip gone first: a tip repeated while it shows is not shown
        // again, and the tap's own feedback would look like no change.
        for (int frame = 0; frame < 300 && !TipsShown().empty(); ++frame) StepFrame();
        const std::vector<engine::Pixel> before = Picture();
        const std::set<const engine::GameObject*> shown = Shown();
        const std::size_t fromLog = logs().records().size();
        // A tap that plays an advert is on a button that says so with the video mark.
        const bool marked = ShowsVideoMark(control);
        int adverts = 0;
        const Core::Events::ScopedConnection advert =
            Core::Events::EventManager::Instance().AddListener(Core::Events::EventType::AdShowing, [&adverts] { ++adverts; });
        TapAndSettle(control);
        ++taps_;
        if (adverts > 0 && !marked) findings.push_back({Describe(path), "no video mark: the tap played an advert"});
        if (looksTappable && !chosenTab && !before.empty() && Picture() == before) {
            findings.push_back({Describe(path), "the tap changed nothing on the screen"});
            if (std::getenv("ZORBITS_CRAWL_LOG")) {
                const engine::Rect r = engine::RectLayout::ScreenRect(*control.rectTransform(), nullptr);
                std::printf("  nothing: at (%.0f,%.0f %.0fx%.0f), tips %zu, coins %s\n", r.x, r.y, r.width, r.height, TipsShown().size(),
                            SaveDataManager::LoadString("coin", "?").c_str());
            }
        }
        const std::string reached = Signature();
        if (reached == home || !visited.count(reached)) Read(path, fromLog, Popup(shown));
        return reached;
    }

    // The video mark among the control's own pictures (up to the next control below it).
    static bool ShowsVideoMark(const engine::GameObject& control) {
        std::vector<const engine::GameObject*> stack{&control};
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o->IsDestroyed() || !o->activeInHierarchy() || (o != &control && o->GetComponent<engine::Selectable>())) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            const auto* image = o->GetComponent<engine::Image>();
            if (image && image->isActiveAndEnabled() && image->sprite() && image->sprite()->name() == "ui/icon/video") return true;
        }
        return false;
    }

    // The way back the screen on top offers: its close or back button, tapped until the
    // screens are as they were (or nothing of the kind is left to tap).
    void GoBack(const std::string& home) {
        for (int step = 0; step < 3 && Signature() != home; ++step) {
            engine::GameObject* back = nullptr;
            for (const ControlRef& ref : Tappable()) {
                std::string name = ref.path.substr(ref.path.rfind('/') + 1);
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (name.find("close") != std::string::npos || name.find("back") != std::string::npos || name.find("return") != std::string::npos)
                    back = Find(ref);
            }
            if (!back) return;
            TapAndSettle(*back);
        }
    }

    void Run() {
        for (const Entry& next : kEntries) {
            entry = &next;
            SCOPED_TRACE(next.name);
            // A fight played on is read as it runs too, before it is played on.
            if (next.playUntil) {
                if (!Replay(next.taps, false)) {
                    findings.push_back({next.name, "not reached by its taps"});
                    continue;
                }
                Read(next.taps, 0);
                if (!PlayOn()) {
                    findings.push_back({next.name, "did not come to its end"});
                    continue;
                }
            } else if ((!next.taps.empty() || next.store) && !Replay(next.taps)) {
                findings.push_back({next.name, "not reached by its taps"});
                continue;
            }
            // Read and crawled even when the screen was reached before: its state is another.
            visited.insert(Signature());
            if (engine::GameObject* ten = engine::GameObject::FindGlobal(
                    std::string(kStart) + "middle/xueYuanPanel(Clone)/JinjiePanel/UpgradePanel/Viewport/Content/jinjieData(Clone)/tenBtn"))
                tenTimesShown = tenTimesShown || ten->activeInHierarchy();
            miningWonShown = miningWonShown || MiningWonShown();
            Read(next.taps, 0);
            Crawl(next.taps, 0);
        }
        entry = nullptr;
        // The screens and states a tap reaches that no fixture opened before, each with the
        // level of taps it takes from the screen the crawl starts from (0: that screen itself).
        struct Reached {
            const char* screen;
            int level;
        };
        static const Reached kReached[] = {
            {"MainPanel", 0}, {"QuestInfoDialog", 0}, {"keJiPanel(Clone)", 0}, {"GameOverPanel", 0},
            {"RankEndlessGameOverPanel", 0}, {"endlessOverPanel", 0}, {"MiningGameOverPanel", 0}, {"EndlessRankPanel", 1}, {"PlayerSetPanel", 1},
            {"FactoryUpgradeDialog", 1}, {"BreakPanel", 1}, {"composePanel", 1}, {"MineShopPanel", 1},
            {"dayPanel", 1}, {"playerPanel", 1}, {"MessageDialogTemplate(Clone)", 2}, {"ScoreDialogTemplate(Clone)", 2},
            {"GlobalRankDialog", 2}};
        for (const Reached& r : kReached) {
            if (r.level <= kDepth + 1) {
                EXPECT_TRUE(seen.count(r.screen)) << r.screen << " was not reached";
            }
        }
        EXPECT_TRUE(tenTimesShown) << "the ten-times button was not reached";
        EXPECT_TRUE(miningWonShown) << "no mining fight was won with the boss's rewards shown";
        if (kDepth + 1 >= 2) {
            EXPECT_GT(globalCountdown.size(), std::string("剩余时间：").size()) << "the global list's countdown reads \"" << globalCountdown << "\"";
        }
        std::string report;
        std::set<std::string> told;
        for (const Finding& f : findings)
            if (told.insert(f.what).second) report += f.where + ": " + f.what + "\n";
        std::printf("crawled %d states, %d taps, %d fresh starts on %s\n", states, taps_, restarts, GetParam().name);
        EXPECT_EQ(report, "");
    }

    // A mining result open that tells of a win and shows what the beaten boss pays: the
    // figures of its row of the boss table.
    static bool MiningWonShown() {
        engine::GameObject* panel = Panel("MiningGameOverPanel");
        engine::GameObject* won = panel ? panel->Find("bg/winNode") : nullptr;
        if (!won || !won->activeInHierarchy()) return false;
        const MiningCell cell = MiningComponent::LoadBossPos();
        const MiningBossData* boss = MiningBossDataCom::Instance().FindBossAt(cell.x, cell.y);
        if (!boss) return false;
        const auto row = Table_MiningFighting_bossData::Rows().FirstMatch([&](const auto& r) { return r.bossType == boss->bossType; });
        const std::map<std::string, std::string> labels = {
            {"Gold", "goldTextRow/goldText"}, {"Population", "popTextRow/popText"}, {"Rap", "RapCntTextRow/RapCntText"}};
        std::size_t shown = 0;
        for (std::size_t i = 0; i < row.rewardGoods.size() && i < row.rewardAmounts.size(); ++i) {
            const auto label = labels.find(row.rewardGoods[i]);
            if (label == labels.end()) continue;
            const engine::GameObject* text = won->Find(label->second);
            const std::string amount =
                row.rewardGoods[i] == "Gold" ? BigNumber::Format(BigInteger::Parse(row.rewardAmounts[i])) : row.rewardAmounts[i];
            if (!text || !text->GetComponent<engine::Text>() || text->GetComponent<engine::Text>()->text() != "X" + amount) return false;
            ++shown;
        }
        return shown > 0;
    }

    const Entry* entry = nullptr;  // the entry crawled now
    bool playedOn = false;         // the game has played on after the entry's taps
    std::unique_ptr<LocalServer> server;
    std::set<std::string> visited;
    std::set<std::string> seen;  // names of the screens and popups read
    bool tenTimesShown = false;
    bool miningWonShown = false;
    std::string globalCountdown;  // as the global list showed it
    std::vector<Finding> findings;
    int states = 0, taps_ = 0, restarts = 0;
};

bool ScreenCrawler::ReachesAt(engine::GameObject& control, engine::Vec2 p) {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(p);
    return !hits.empty() && hits.front().object() && hits.front().object()->IsChildOf(&control);
}

TEST_P(ScreenCrawler, EveryStateATapReachesReadsCleanly) { Run(); }

// The crawler's own rule, on planted faults beside their mended twins: a button on the start
// screen that looks tappable and whose tap changes nothing is reported, one whose tap shows
// something is not; the chosen tab of a group tapped again (which rightly stays as it is) is
// not reported, while the other tab of the same group, whose tap changes nothing drawn, is.
TEST_P(ScreenCrawler, ATapThatChangesNothingIsReportedAndOneThatShowsSomethingIsNot) {
    enum class Kind { IdleButton, ButtonShowingAMark, ChosenTab, OtherTabDrawingNoChoice };
    struct Case {
        const char* name;
        Kind kind;
        bool reported;
    };
    const Case cases[] = {
        {"a button whose tap does nothing", Kind::IdleButton, true},
        {"a button whose tap shows a mark", Kind::ButtonShowingAMark, false},
        {"the chosen tab tapped again", Kind::ChosenTab, false},
        {"the other tab, its choice not drawn", Kind::OtherTabDrawingNoChoice, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        findings.clear();
        engine::GameObject* page = engine::GameObject::FindGlobal(std::string(kStart) + "middle");
        ASSERT_TRUE(page);
        engine::GameObject* root = engine::GameObject::CreateUI("Planted", page);
        root->rectTransform()->SetSizeDelta({420, 80});
        engine::GameObject* tapped = nullptr;
        if (c.kind == Kind::IdleButton || c.kind == Kind::ButtonShowingAMark) {
            tapped = engine::GameObject::CreateUI("Button", root);
            tapped->rectTransform()->SetSizeDelta({200, 80});
            tapped->AddComponent<engine::Image>()->SetColor(engine::Color{0.2f, 0.4f, 0.8f, 1.0f});
            engine::GameObject* mark = engine::GameObject::CreateUI("Mark", tapped);
            mark->rectTransform()->SetSizeDelta({40, 40});
            mark->AddComponent<engine::Image>()->SetColor(engine::Color{1, 0.8f, 0, 1});
            mark->SetActive(false);
            auto* control = tapped->AddComponent<engine::Button>();
            if (c.kind == Kind::ButtonShowingAMark) control->onClick.AddListener([mark] { mark->SetActive(true); });
            else control->onClick.AddListener([] {});
        } else {
            // Two tabs of one group, the first chosen; neither draws which one is chosen.
            auto* group = root->AddComponent<engine::ToggleGroup>();
            for (int i = 0; i < 2; ++i) {
                engine::GameObject* tab = engine::GameObject::CreateUI(i == 0 ? "TabA" : "TabB", root);
                tab->rectTransform()->SetSizeDelta({200, 80});
                tab->rectTransform()->SetAnchoredPosition({i == 0 ? -105.0f : 105.0f, 0});
                tab->AddComponent<engine::Image>()->SetColor(engine::Color{0.2f, 0.4f, 0.8f, 1.0f});
                auto* toggle = tab->AddComponent<engine::Toggle>();
                toggle->SetGroup(group);
                toggle->SetIsOnWithoutNotify(i == 0);
                if ((i == 0) == (c.kind == Kind::ChosenTab)) tapped = tab;
            }
        }
        StepFrame(2);
        Visit({{tapped->Path()}}, *tapped, Signature());
        std::vector<std::string> told;
        for (const Finding& f : findings)
            if (f.what == "the tap changed nothing on the screen") told.push_back(f.where);
        EXPECT_EQ(told.size(), c.reported ? 1u : 0u) << (told.empty() ? "" : told[0]);
        engine::Destroy(root);
        StepFrame();
    }
}

// The crawler's advert rule, on a planted fault beside its mended twin: a button on the start
// screen whose tap plays an advert is reported without the video mark, not with it.
TEST_P(ScreenCrawler, AButtonThatPlaysAnAdvertWithoutTheVideoMarkIsReported) {
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark ? "with the mark" : "without the mark");
        findings.clear();
        engine::GameObject* page = engine::GameObject::FindGlobal(std::string(kStart) + "middle");
        ASSERT_TRUE(page);
        engine::GameObject* button = engine::GameObject::CreateUI("Planted", page);
        button->rectTransform()->SetSizeDelta({240, 90});
        button->AddComponent<engine::Image>()->SetColor(engine::Color{0.2f, 0.4f, 0.8f, 1.0f});
        if (mark) {
            const auto look = engine::Resources::Load<engine::Template>("ui_prefab/common/VideoMark");
            ASSERT_TRUE(look);
            engine::Instantiate(*look, button);
        }
        button->AddComponent<engine::Button>()->onClick.AddListener([] {
            AdManager::Instance().rewardCallback = [] {};
            AdManager::Instance().ShowRewardVideo();
        });
        StepFrame(2);
        Visit({{button->Path()}}, *button, Signature());
        std::vector<std::string> told;
        for (const Finding& f : findings)
            if (f.what.rfind("no video mark", 0) == 0) told.push_back(f.where);
        EXPECT_EQ(told.size(), mark ? 0u : 1u) << (told.empty() ? "" : told[0]);
        engine::Destroy(button);
        StepFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenCrawler,
                         kSanitized ? testing::ValuesIn(std::vector<ScreenShape>{kScreenShapes[1]}) : testing::ValuesIn(kScreenShapes),
                         [](const testing::TestParamInfo<ScreenShape>& info) { return std::string(info.param.name); });

}  // namespace

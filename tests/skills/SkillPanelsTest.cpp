// The two skill panels driven as a player: the offer as cards, a pick, select all and
// refresh by advert ticket, and the acquired dialog whose closing grants the skills.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerEndlessData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdvertOverlay.h"
#include "services/AnalyticsUtil.h"
#include "services/RewardVideoService.h"
#include "skills/Card.h"
#include "skills/SkillText.h"
#include "tables/Table_endless_skill.h"
#include "ui/UIManager.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;
using Ids = std::vector<int>;

// UIManager places a panel under the hint box by its own name, and the tests find buttons and
// cards by these scene paths.
constexpr const char* kSelect = "Dialog/UIRoot/HintBoxUI/SkillSelectDialog";
constexpr const char* kSelectCards = "Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout";
constexpr const char* kAcquired = "Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog";

// A missing image or sprite gives an empty name, so the comparison fails with a readable message
// in place of a null access.
std::string SpriteOf(const engine::Ref<engine::Image>& image) {
    auto* i = image.Get();
    return i && i->sprite() ? i->sprite()->name() : "";
}

std::string TextIn(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->text() : ""; }

// Records what the panels send out: the ids and extend flag of each grant event, and how often the
// opener's callback ran. Comparing the two shows their order as well as their number.
class SkillPanelsTest : public SkillFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it prepares the engine and fresh state that the
        // listener is then added to.
        SkillFixture::SetUp();
        granted = EventManager::Instance().AddListener(EventType::Battle_SkillAquired,
                                                       [this](std::vector<int> ids, bool extend) {
                                                           grants.push_back(ids);
                                                           extendFlags.push_back(extend);
                                                           // Takes the callback count as it stands during the
                                                           // grant: 0 means that the grant came before the
                                                           // opener's callback.
                                                           callbacksAtGrant = callbacks;
                                                       });
    }

    // Opens the selection panel with the ids as its argument and a counting callback, then runs
    // one frame before handing the panel back.
    engine::GameObject* OpenOffer(Ids offer) {
        engine::GameObject* panel =
            UIManager::Instance().OpenUI("SkillSelectDialog", [this] { ++callbacks; }, UIArgs{std::move(offer)});
        StepFrame();
        return panel;
    }

    // Reads the cards in child order, which is the order on screen. Children without a Card are
    // skipped, and a missing row gives an empty list.
    static std::vector<Card*> CardsUnder(const char* path) {
        std::vector<Card*> cards;
        engine::GameObject* row = engine::GameObject::FindGlobal(path);
        if (!row) return cards;
        for (std::size_t i = 0; i < row->childCount(); ++i)
            if (Card* c = row->GetChild(i)->GetComponent<Card>()) cards.push_back(c);
        return cards;
    }
    static Ids KeysOf(const std::vector<Card*>& cards) {
        Ids ids;
        for (Card* c : cards) ids.push_back(c->keyId);
        return ids;
    }
    static std::string AcquiredLayout(const char* name) { return std::string(kAcquired) + "/Panel/dialog/" + name; }

    // The scoped connection ends the subscription together with the fixture, whose `this` the
    // listener captures.
    Core::Events::ScopedConnection granted;
    std::vector<Ids> grants;
    std::vector<bool> extendFlags;
    int callbacks = 0;
    // Stays at -1 until a grant arrives, so "no grant" differs from "granted before any callback".
    int callbacksAtGrant = -1;
};

TEST_F(SkillPanelsTest, TheOfferShowsAsCardsInOrderAndThePanelAnnouncesItselfOnce) {
    // Must be set before the panel opens, since the cards make their text on loading. 5 × 99 / 100
    // is 4.95, so the card shows 14 where rounding would show 15.
    TowerEndlessData::Instance().bestSaveDps = 99;
    int announced = 0;
    Core::Events::ScopedConnection c =
        EventManager::Instance().AddListener(EventType::SkillPanelOpen, [&announced] { ++announced; });
    OpenOffer({1, 5, 9});

    const auto cards = CardsUnder(kSelectCards);
    ASSERT_EQ(KeysOf(cards), (Ids{1, 5, 9}));
    EXPECT_EQ(TextIn(cards[0]->nameText), "攻击强化Ⅰ");
    // 10 + 5 × 99 / 100, the division truncated.
    EXPECT_EQ(TextIn(cards[0]->description), "随机使一个单位攻击力+14");
    EXPECT_EQ(TextIn(cards[1]->description), "随机使一个单位暴击率+15%");
    EXPECT_EQ(TextIn(cards[2]->description), "滑动出现的5个佐比特变为高1阶");
    // The icon's sprite is named by the skill's id and the badge's by its level: id 5 is a level 2
    // skill.
    EXPECT_EQ(SpriteOf(cards[1]->icon), "image/buffUI/5");
    EXPECT_EQ(SpriteOf(cards[1]->level), "image/skillLevel/2");

    // Closed before the announcement is due: it still comes, once.
    UIManager::Instance().CloseUI("SkillSelectDialog", true);
    // The announcement is delayed: 0.2 seconds after the close it is not yet due, after 0.7 in
    // total it has come. It therefore must not depend on the panel still existing.
    StepSeconds(0.2);
    EXPECT_EQ(announced, 0);
    StepSeconds(0.5);
    EXPECT_EQ(announced, 1);
    // Closing the panel from outside is not a finished choice, so the opener's callback does not
    // run.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SkillPanelsTest, PickingACardOpensTheAcquiredDialogThenAnnouncesThePickThenCloses) {
    // The flags are taken inside the event, because the brief moment with both panels open can no
    // longer be seen once the tap returns.
    bool acquiredOpenAtPick = false, selectOpenAtPick = false;
    Core::Events::ScopedConnection c = EventManager::Instance().AddListener(EventType::SkillSelected, [&] {
        acquiredOpenAtPick = UIManager::Instance().GetOpenUI("SkillAcquiredDialog") != nullptr;
        selectOpenAtPick = UIManager::Instance().GetOpenUI("SkillSelectDialog") != nullptr;
    });
    OpenOffer({1, 5, 9});
    TapObject(*CardsUnder(kSelectCards)[1]->gameObject());

    EXPECT_TRUE(acquiredOpenAtPick);
    EXPECT_TRUE(selectOpenAtPick);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("SkillSelectDialog"), nullptr);
    ASSERT_NE(UIManager::Instance().GetOpenUI("SkillAcquiredDialog"), nullptr);
    EXPECT_TRUE(At(AcquiredLayout("singleRewardDialog").c_str())->activeSelf());
    EXPECT_FALSE(At(AcquiredLayout("trippleRewardDialog").c_str())->activeSelf());
    EXPECT_EQ(KeysOf(CardsUnder(AcquiredLayout("singleRewardDialog/CardLayout").c_str())), (Ids{5}));
    // The selection panel has closed by now, but the callback waits: it is passed on to the
    // acquired dialog and runs when that one is confirmed.
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(grants.empty());

    // Confirming grants the skill before the opener's callback runs, then the panel goes.
    ASSERT_TRUE(TapPath(std::string(kAcquired) + "/Panel/dialog/confirmButton"));
    ASSERT_EQ(grants, (std::vector<Ids>{{5}}));
    EXPECT_EQ(extendFlags, (std::vector<bool>{false}));
    EXPECT_EQ(callbacksAtGrant, 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("SkillAcquiredDialog"), nullptr);
}

TEST_F(SkillPanelsTest, SelectAllWithATicketHandsTheWholeOfferOnWithoutAnnouncingAPick) {
    int picks = 0;
    Core::Events::ScopedConnection c = EventManager::Instance().AddListener(EventType::SkillSelected, [&] { ++picks; });
    PlayerData::Instance().AddAdCard(1);
    // Four ids are offered but three cards fit. The fourth, 13, is shown in neither dialog and
    // must still be in the grant at the end.
    OpenOffer({1, 5, 9, 13});
    EXPECT_EQ(CardsUnder(kSelectCards).size(), 3u);

    ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/leftButton"));
    // The one ticket pays for select all, so no advert has to be watched.
    EXPECT_EQ(PlayerData::Instance().AdCard, 0);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("SkillSelectDialog"), nullptr);
    EXPECT_TRUE(At(AcquiredLayout("trippleRewardDialog").c_str())->activeSelf());
    EXPECT_EQ(KeysOf(CardsUnder(AcquiredLayout("trippleRewardDialog/CardLayout").c_str())), (Ids{1, 5, 9}));
    EXPECT_EQ(picks, 0);

    ASSERT_TRUE(TapPath(std::string(kAcquired) + "/Panel/dialog/confirmButton"));
    EXPECT_EQ(grants, (std::vector<Ids>{{1, 5, 9, 13}}));
}

TEST_F(SkillPanelsTest, ARefreshRedrawsTheCardsOneRowUpAndCoversItsButton) {
    // Two tickets are given so that the balance left over, 1, shows that the refresh took exactly
    // one.
    PlayerData::Instance().AddAdCard(2);
    auto* panel = OpenOffer({2, 5, 6});
    ASSERT_TRUE(panel);
    auto* animator = panel->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    animator->Play("open", 1.0f);  // come to rest, so that the refresh is seen to replay it

    // Chapter 1's first level offers nothing (select level 0): the refresh draws on row 1.
    LevelData::Instance().chapter = 1;
    LevelData::Instance().level = 1;
    // A single 0.0 repeats for each draw, which makes the new offer predictable. The script must
    // be in place before the tap, as the draw happens during it.
    ScriptRandom({0.0});
    ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/rightButton"));
    // Takes the scripted source out again so that later draws do not go on using it.
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(KeysOf(CardsUnder(kSelectCards)), (Ids{1, 4, 9}));
    EXPECT_TRUE(At((std::string(kSelect) + "/Panel/dialog/rightButtonCover").c_str())->activeSelf());
    EXPECT_EQ(PlayerData::Instance().AdCard, 1);
    EXPECT_EQ(animator->currentState(), "open");
    // The animation was at its end before the tap, so a time below 1 means that the refresh
    // started it again.
    EXPECT_LT(animator->normalizedTime(), 1.0f);

    // Select all afterwards grants the refreshed offer.
    ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/leftButton"));
    ASSERT_TRUE(TapPath(std::string(kAcquired) + "/Panel/dialog/confirmButton"));
    EXPECT_EQ(grants, (std::vector<Ids>{{1, 4, 9}}));
}

// Both advert buttons, each first watched only in part and closed, then watched to the end.
TEST_F(SkillPanelsTest, AnAdvertClosedEarlyGrantsNothingAndTheNextFullViewOfTheSameButtonGrants) {
    // No ticket is added in this test, so both buttons fall back on an advert. The simulated one
    // loads in 0.1 seconds and lasts 0.5, and the waits below are chosen around these figures.
    engine::Settings::Set(RewardVideoService::kModeSetting, "simulate");
    engine::Settings::Set(RewardVideoService::kLoadSecondsSetting, "0.1");
    engine::Settings::Set(RewardVideoService::kLengthSecondsSetting, "0.5");
    LevelData::Instance().chapter = 1;
    LevelData::Instance().level = 1;
    // A fatal assertion in a lambda leaves just the lambda, not the test, and it requires the
    // lambda to return void.
    auto closeAdvert = [this] {
        AdvertOverlay* overlay = RewardVideoService::Get()->overlay();
        ASSERT_TRUE(overlay);
        overlay->Close();
        StepFrame();
    };
    auto advertShown = [this] {
        // The wait is limited to 600 frames, so an advert that never loads fails the test and does
        // not hang it.
        for (int frame = 0; frame < 600 && !RewardVideoService::Get()->overlay(); ++frame) StepFrame();
        return RewardVideoService::Get()->overlay() != nullptr;
    };
    // Counts the fully watched adverts from the analytics file, which has one JSON event per line.
    // Parsing runs without exceptions, and a line that does not parse counts as zero.
    auto watchedViews = [this] {
        int views = 0;
        std::ifstream in(dataDir() / AnalyticsUtil::kFileName);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            views += !event.is_discarded() && event.value("properties", nlohmann::json::object()).value("#type", "") == "看完";
        }
        return views;
    };
    OpenOffer({2, 5, 6});
    // Refresh has to come first: select all closes the panel, and its button with it.
    for (const char* button : {"rightButton", "leftButton"}) {
        SCOPED_TRACE(button);
        const std::size_t grantsBefore = grants.size();
        const Ids before = KeysOf(CardsUnder(kSelectCards));
        const int viewsBefore = watchedViews();
        ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/" + button));
        ASSERT_TRUE(advertShown());
        // 0.1 of the 0.5 seconds counts as an early close: no view is logged, the cards stay the
        // same and the panel remains open.
        StepSeconds(0.1);
        closeAdvert();
        EXPECT_EQ(watchedViews(), viewsBefore);
        EXPECT_EQ(KeysOf(CardsUnder(kSelectCards)), before);
        EXPECT_TRUE(UIManager::Instance().GetOpenUI("SkillSelectDialog"));

        // The same button is tapped again to show that an abandoned advert does not leave it
        // blocked.
        ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/" + button));
        ASSERT_TRUE(advertShown());
        // 0.7 seconds outlasts the 0.5 second advert, so closing now counts as a full view and
        // brings the reward.
        StepSeconds(0.7);
        closeAdvert();
        EXPECT_EQ(watchedViews(), viewsBefore + 1);
        if (std::string(button) == "rightButton") {
            EXPECT_TRUE(At((std::string(kSelect) + "/Panel/dialog/rightButtonCover").c_str())->activeSelf());
        } else {
            EXPECT_FALSE(UIManager::Instance().GetOpenUI("SkillSelectDialog"));
            ASSERT_TRUE(TapPath(std::string(kAcquired) + "/Panel/dialog/confirmButton"));
            // Exactly one grant is added, so the abandoned first view did not leave a second one
            // waiting.
            EXPECT_EQ(grants.size(), grantsBefore + 1);
        }
    }
}

TEST_F(SkillPanelsTest, ARefreshDrawsOnTheRowAboveTheLevelsOwnAndWorksWithoutAChapter) {
    PlayerData::Instance().AddAdCard(2);
    OpenOffer({2, 5, 6});
    // Chapter 1, level 9 offers on row 2: the refresh uses row 3, whose top is level 3.
    LevelData::Instance().chapter = 1;
    LevelData::Instance().level = 9;
    // 1.0 is the upper end of the draw. The script stays in force for the second refresh too, so
    // the two results differ by their row alone.
    ScriptRandom({1.0});
    ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/rightButton"));
    EXPECT_EQ(KeysOf(CardsUnder(kSelectCards)), (Ids{17, 15, 12}));
    // The first refresh covered its button, so the panel is closed and a frame run before a new
    // one is opened with a usable button.
    UIManager::Instance().CloseUI("SkillSelectDialog", true);
    StepFrame();

    // Without a chapter the paid refresh still comes, from row 1.
    LevelData::Instance().chapter = -1;
    OpenOffer({2, 5, 6});
    ASSERT_TRUE(TapPath(std::string(kSelect) + "/Panel/dialog/rightButton"));
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(KeysOf(CardsUnder(kSelectCards)), (Ids{16, 14, 11}));
    // Both refreshes were paid for: 2 - 1 - 1 = 0.
    EXPECT_EQ(PlayerData::Instance().AdCard, 0);
}

TEST_F(SkillPanelsTest, RankedEndlessHidesTheAdvertButtonsAndCardsReadItsTable) {
    // The mode must be set before the panel opens, because it decides on the buttons and on the
    // table the cards read.
    SetMode(Mode::RankEndless);
    SaveDataManager::SaveString(SaveKeys::rankEndless_techType2Level, R"({"Atk":3})");
    // Drops the loaded technique data so that the next access reads the level just stored.
    TechniqueData::ResetInstanceForTests();
    OpenOffer({1, 8, 5});

    EXPECT_FALSE(At((std::string(kSelect) + "/Panel/dialog/leftButton").c_str())->activeSelf());
    EXPECT_FALSE(At((std::string(kSelect) + "/Panel/dialog/rightButton").c_str())->activeSelf());
    const auto cards = CardsUnder(kSelectCards);
    ASSERT_EQ(cards.size(), 3u);
    // No towers: the battle's total is 0, the bonus its base. Ranked cards show all digits.
    EXPECT_EQ(TextIn(cards[0]->description), "随机使一个单位攻击力+10");
    const auto& row8 = Table_endless_skill::Rows().At(8);
    // The second line comes from technique row 5 although the stored Atk level is 3. The text is
    // built from the tables, so a change of wording there does not break the test.
    EXPECT_EQ(TextIn(cards[1]->description),
              SkillText::FormatInts(row8.desc, row8.buffValues) + "\n" +
                  TechniqueData::GetRankEndlessTechRow(RankEndlessTechniqueType::Atk, 5).info);
    // Id 5 is a critical rate skill in a chapter but another skill here; ids have a meaning only
    // within the mode's table.
    EXPECT_EQ(TextIn(cards[2]->nameText), "进阶");
}

TEST_F(SkillPanelsTest, ChapterCardsShortenLargeDamageFigures) {
    TowerEndlessData::Instance().bestSaveDps = 1000000;
    OpenOffer({1, 2, 3});
    // 10 + 5 × 1000000 / 100 = 50010, shown in the short form.
    EXPECT_EQ(TextIn(CardsUnder(kSelectCards)[0]->description),
              "随机使一个单位攻击力+" + BigNumber::Format(BigInteger(50010)));
}

TEST_F(SkillPanelsTest, ACardWithoutALevelBadgeShowsTheRest) {
    // The template wires up the icon, name and description but leaves out the card's `level`
    // reference, which Load must then pass over.
    WriteAsset("ui_prefab/test/BareCard.json", R"({"name": "BareCard",
        "components": [{"type": "Card", "refs": {"icon": "icon", "nameText": "nameText", "description": "description"}}],
        "children": [{"name": "icon", "components": [{"type": "Image"}]},
                     {"name": "nameText", "components": [{"type": "Text"}]},
                     {"name": "description", "components": [{"type": "Text"}]}]})");
    auto tpl = engine::Resources::Load<engine::Template>("ui_prefab/test/BareCard");
    ASSERT_TRUE(tpl);
    engine::GameObject* object = engine::Instantiate(tpl, nullptr);
    ASSERT_TRUE(object);
    Card* card = object->GetComponent<Card>();
    ASSERT_NE(card, nullptr);
    card->Load(13);
    EXPECT_EQ(card->keyId, 13);
    EXPECT_EQ(TextIn(card->nameText), "增援Ⅰ");
    EXPECT_EQ(TextIn(card->description), "增加5个佐比特");
    EXPECT_EQ(SpriteOf(card->icon), "image/buffUI/13");
    // The object was created without a parent, so no panel removes it; the frame that follows lets
    // the destruction take effect.
    engine::Destroy(object);
    StepFrame();
}

TEST_F(SkillPanelsTest, TheAcquiredDialogShowsAtMostThreeCardsAndGrantsEveryIdOnce) {
    struct Case {
        Ids ids;
        const char* layout;
        std::size_t cards;
    };
    // The single layout is for exactly one id. None and several both use the triple layout, which
    // shows at most three: five ids give three cards.
    const Case cases[] = {{{}, "trippleRewardDialog", 0}, {{7}, "singleRewardDialog", 1},
                          {{1, 2, 3, 4, 5}, "trippleRewardDialog", 3}};
    for (const auto& c : cases) {
        grants.clear();
        // No callback is passed, so closing must also work without one.
        UIManager::Instance().OpenUI("SkillAcquiredDialog", nullptr, UIArgs{c.ids});
        StepFrame();
        EXPECT_TRUE(At(AcquiredLayout(c.layout).c_str())->activeSelf());
        EXPECT_EQ(CardsUnder((AcquiredLayout(c.layout) + "/CardLayout").c_str()).size(), c.cards);
        // Two taps before the panel is gone at the end of the frame grant once.
        auto* button = At((std::string(kAcquired) + "/Panel/dialog/confirmButton").c_str());
        ASSERT_TRUE(button);
        auto* dialog = At(kAcquired)->GetComponent<BaseUI>();
        dialog->Close(true);
        dialog->Close(true);
        StepFrame();
        // Even the empty list is granted once, as one event without ids; the five ids arrive whole
        // although three were shown.
        EXPECT_EQ(grants, (std::vector<Ids>{c.ids}));
        EXPECT_EQ(UIManager::Instance().GetOpenUI("SkillAcquiredDialog"), nullptr);
    }
}

}  // namespace

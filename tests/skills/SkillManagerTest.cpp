// The skill manager: skills spent at once, held, or timed; the countdown; consumables spent by
// name; carried skills, artifact and strengthen stacks and auras put on new towers; timed
// skills stored between levels and cleared at the battle's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/ActorParams.h"
#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/EventManager.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "engine/runtime/Time.h"
#include "skills/AuraManager.h"
#include "skills/AuraMono.h"
#include "skills/BaseSkill.h"
#include "skills/BuffSkill.h"
#include "skills/SkillManager.h"
#include "skills/SkillPool.h"
#include "skills/TempBuffData.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;
using Names = std::vector<std::string>;

// Each test drives the manager by direct calls and then checks its separate records against each
// other: the timers, the list of names, the aura lists, the towers' buff values and the raw stored
// text.
class SkillManagerTest : public SkillFixture {
protected:
    // The fallback text tells a missing key apart from the empty list "[]", which the battle's end
    // stores.
    static std::string Stored(const char* key) { return SaveDataManager::LoadString(key, "<absent>"); }
    // One countdown step of `seconds`, as the battle's frame runs it.
    void Tick(double seconds) {
        // The cap on a frame's delta is lifted for this one step, or a step of 5 seconds would
        // reach the countdown cut to a third of a second. It is put back at once because the
        // setting is global. The frame comes before the countdown, which takes no seconds of its
        // own and goes by the frame just run.
        engine::Time::SetMaximumDeltaTime(60.0f);
        StepFrameWith(seconds);
        engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
        skills().UpdateTimedSkills();
    }
    // A timer ends once it is no longer above zero, so -1 cannot be mistaken for a running one.
    float Remaining(const char* name) {
        const SkillManager::Timer* t = skills().FindTimer(name);
        return t ? t->remaining : -1.0f;
    }
};

TEST_F(SkillManagerTest, TakingAnAuraStartsItsTimerThenActivatesRegistersShowsAndStoresIt) {
    OpenBattleScreen();
    skills().Init();
    TowerActor& a = AddTower(1);
    TowerActor& b = AddTower(2);
    skills().ActivateSkill("怒火", false);

    EXPECT_FLOAT_EQ(Remaining("怒火"), 20.0f);
    EXPECT_EQ(skills().GetSkillNames(), (Names{"怒火"}));
    // Both towers were on the board before the skill was taken, so activation itself must reach
    // them; no ApplyAurasToTower call is made here.
    for (TowerActor* t : {&a, &b}) {
        EXPECT_FLOAT_EQ(ParamOf(*t).atkBuff, 0.2f);
        EXPECT_EQ(BuffOf(*t).auraSkills.size(), 1u);
    }
    ASSERT_EQ(skills().GetAuraManager().GetAuraSkills().size(), 1u);
    EXPECT_EQ(skills().GetAuraMono().GetAuraItems().count("怒火"), 1u);
    // Names and seconds are stored as two parallel lists, matched by position.
    EXPECT_EQ(Stored("names"), R"(["怒火"])");
    EXPECT_EQ(Stored("timeRemain"), "[20.0]");

    // Again five seconds later: the time starts over, nothing else happens.
    Tick(5.0);
    // The marker text would be overwritten by any new store, so finding it afterwards proves that
    // restarting the timer writes nothing to "names".
    SaveDataManager::SaveString("names", "untouched");
    skills().ActivateSkill("怒火", false);
    EXPECT_FLOAT_EQ(Remaining("怒火"), 20.0f);
    EXPECT_FLOAT_EQ(ParamOf(a).atkBuff, 0.2f);
    EXPECT_EQ(skills().GetSkillNames(), (Names{"怒火"}));
    EXPECT_EQ(skills().GetAuraManager().GetAuraSkills().size(), 1u);
    EXPECT_EQ(skills().GetAuraMono().GetAuraRoot()->childCount(), 1u);
    EXPECT_EQ(Stored("names"), "untouched");

    // Taken with extend, the time grows by a full duration.
    skills().ActivateSkill("怒火", true);
    // The 20 seconds left plus a full 20 make 40; without extend the same call would have left 20.
    EXPECT_FLOAT_EQ(Remaining("怒火"), 40.0f);
}

TEST_F(SkillManagerTest, ATimerEndsInTheFrameItIsNoLongerAboveZero) {
    TowerActor& t = AddTower(1);
    // Restoring registers the timer and its aura but gives nothing to towers already standing,
    // hence the separate apply step.
    skills().RestoreTimedSkill("怒火", 1.0f);
    skills().ApplyAurasToTower(t);
    Tick(0.5);
    EXPECT_FLOAT_EQ(Remaining("怒火"), 0.5f);
    // 1.0 - 0.5 leaves 0.5 and the timer runs on; the second half brings it to exactly 0, which
    // already counts as ended. Halves are exact in binary, so no rounding blurs this boundary.
    Tick(0.5);
    EXPECT_FLOAT_EQ(Remaining("怒火"), -1.0f);
    EXPECT_TRUE(skills().GetSkillNames().empty());
    EXPECT_TRUE(skills().GetAuraManager().GetAuraSkills().empty());
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.0f);
}

TEST_F(SkillManagerTest, TimersThatRunOutTogetherAllEndInThatFrame) {
    TowerActor& t = AddTower(1);
    skills().RestoreTimedSkill("怒火", 0.5f);
    skills().RestoreTimedSkill("狂暴", 0.25f);
    skills().ApplyAurasToTower(t);
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.2f);
    EXPECT_FLOAT_EQ(ParamOf(t).speedBuff, 0.3f);
    // One step takes the timers to 0 and -0.25. Both must go in the same countdown call, so
    // removing the first may not make the walk skip its neighbour.
    Tick(0.5);
    EXPECT_TRUE(skills().GetTimedSkills().empty());
    EXPECT_TRUE(skills().GetSkillNames().empty());
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.0f);
    EXPECT_FLOAT_EQ(ParamOf(t).speedBuff, 0.0f);
    EXPECT_TRUE(BuffOf(t).auraSkills.empty());
}

TEST_F(SkillManagerTest, HeldSkillsAreRecordedPerTakingAndOneOffSkillsLeaveNoTrace) {
    SetMode(Mode::Chapter);
    AddTower(1);
    skills().ActivateSkill("攻击强化Ⅰ", false);
    skills().ActivateSkill("攻击强化Ⅰ", false);
    // A held skill gets one entry per taking, duplicates included, unlike a timed skill, whose
    // second taking only moves its timer.
    EXPECT_EQ(skills().GetSkillNames(), (Names{"攻击强化Ⅰ", "攻击强化Ⅰ"}));

    // With both keys deleted, any store made by the one-off skill would bring them back and be
    // seen.
    SaveDataManager::DeleteKey("names");
    SaveDataManager::DeleteKey("timeRemain");
    skills().ActivateSkill("增援Ⅰ", false);
    EXPECT_EQ(skills().GetSkillNames().size(), 2u);
    EXPECT_FALSE(SaveDataManager::HasKey("names"));
    EXPECT_FALSE(SaveDataManager::HasKey("timeRemain"));
}

TEST_F(SkillManagerTest, BiggerZorbitChargesAreSpentOnePerUseAndTheLastUseDropsIt) {
    EXPECT_FALSE(skills().UseSkill("进阶Ⅰ"));
    skills().ActivateSkill("进阶Ⅰ", false);
    EXPECT_EQ(SaveDataManager::LoadInt("BiggerZorbit", -1), 5);
    // One taking gives 5 charges. Four uses leave 1 and the skill is still held; the fifth brings
    // the count to 0 and drops it, so a sixth fails.
    for (int use = 1; use <= 4; ++use) {
        EXPECT_TRUE(skills().UseSkill("进阶Ⅰ")) << "use " << use;
        EXPECT_TRUE(skills().HasSkill("进阶Ⅰ"));
    }
    EXPECT_TRUE(skills().UseSkill("进阶Ⅰ"));
    EXPECT_FALSE(skills().HasSkill("进阶Ⅰ"));
    EXPECT_FALSE(skills().UseSkill("进阶Ⅰ"));
    // The key still exists with the value 0 at this point; a deleted key would give the fallback
    // -1.
    EXPECT_EQ(SaveDataManager::LoadInt("BiggerZorbit", -1), 0);

    // The battle's end deletes the stored charges.
    skills().EndBattle();
    EXPECT_FALSE(SaveDataManager::HasKey("BiggerZorbit"));
}

TEST_F(SkillManagerTest, AcquiringABiggerZorbitTwiceAddsToTheStoredChargesAndHoldsItTwice) {
    skills().ActivateSkill("进阶Ⅰ", false);
    skills().ActivateSkill("进阶Ⅰ", false);
    EXPECT_EQ(SaveDataManager::LoadInt("BiggerZorbit", -1), 10);
    EXPECT_EQ(skills().GetSkillNames(), (Names{"进阶Ⅰ", "进阶Ⅰ"}));
    // The loop ends by itself because using a skill that is no longer held returns false. The
    // charges share one stored count, while the names list has two entries to drop.
    int uses = 0;
    while (skills().UseSkill("进阶Ⅰ")) ++uses;
    // Ten charges, then the second entry's one use more drops it as well.
    EXPECT_EQ(uses, 11);
    EXPECT_TRUE(skills().GetSkillNames().empty());
}

TEST_F(SkillManagerTest, UsingAHeldSkillThatIsNoConsumableFailsWithAnError) {
    SetMode(Mode::Chapter);
    AddTower(1);
    skills().ActivateSkill("攻击强化Ⅰ", false);
    EXPECT_FALSE(skills().UseSkill("攻击强化Ⅰ"));
    EXPECT_TRUE(logs().Contains("这不是个可消耗的技能"));
    // The refused use must leave the skill held.
    EXPECT_EQ(skills().GetSkillNames().size(), 1u);
}

TEST_F(SkillManagerTest, TheBattleAsksThroughItsEvents) {
    skills().ActivateSkill("进阶Ⅰ", false);
    skills().RestoreTimedSkill("狂暴", 7.5f);
    // The key is removed so that the value read below can only come from the event's handler. The
    // held "进阶Ⅰ" must not appear in the stored names, since just the timed skills are saved.
    SaveDataManager::DeleteKey("timeRemain");
    EventManager::Instance().Dispatch(EventType::Battle_SaveTempBuff);
    EXPECT_EQ(Stored("timeRemain"), "[7.5]");
    EXPECT_EQ(Stored("names"), R"(["狂暴"])");
}

TEST_F(SkillManagerTest, ArtifactStacksOfANewTowerAreCappedByModeAndGiveOnlyTheirLevel) {
    // `carried` is the count handed over, `stacks` what the mode's cap leaves of it, and `bonus`
    // the value expected in both the attack and the critical damage buff.
    struct Case {
        Mode mode;
        int carried;
        int stacks;
        float bonus;
    };
    // Chapter stacks are worth 0.1 each and stop at 10, so 12 carried give 1.0. Ranked stacks are
    // worth 0.05 and stop at 30, so 35 give 1.5. Mining also gives 0.05 a stack: 3 make 0.15.
    for (const Case& c : {Case{Mode::Chapter, 12, 10, 1.0f}, Case{Mode::Chapter, 7, 7, 0.7f},
                          Case{Mode::RankEndless, 35, 30, 1.5f}, Case{Mode::RankEndless, 35, 30, 1.5f},
                          Case{Mode::Mining, 3, 3, 0.15f}}) {
        SetMode(c.mode);
        TowerActor& t = AddTower(1);
        skills().AttachTowerSkills(t, std::nullopt, c.carried, 0, std::nullopt);
        EXPECT_EQ(BuffOf(t).artifactStacks, c.stacks) << c.carried;
        EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, c.bonus) << c.carried;
        EXPECT_FLOAT_EQ(ParamOf(t).critDmgBuff, c.bonus) << c.carried;
        EXPECT_TRUE(BuffOf(t).buffIds.empty());
        // Ending the battle empties the skill cache. Skills are cached by name, so without this
        // the next case could be served an object made from another mode's table.
        skills().EndBattle();
    }
}

TEST_F(SkillManagerTest, CarriedSkillIdsAreAppliedAgainOnTheNewTower) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(3);
    // Id 4 is carried twice and must count twice, 0.1 + 0.1 = 0.2 critical rate. Id 9 exists but
    // is a consumable, so it is passed over without being recorded.
    skills().AttachTowerSkills(t, std::vector<int>{1, 4, 4, 9, 99}, 0, 0, std::nullopt);
    // Only the buff skills count; an id the table lacks (a damaged store) is dropped.
    EXPECT_EQ(BuffOf(t).buffIds, (std::vector<int>{1, 4, 4}));
    EXPECT_EQ(ParamOf(t).fixAtk, BigInteger(10));
    EXPECT_FLOAT_EQ(ParamOf(t).critBuff, 0.2f);
    EXPECT_TRUE(logs().Contains("stored skill id 99"));
}

TEST_F(SkillManagerTest, NothingCarriedLeavesTheTowerAsCreated) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    // An entry is put in beforehand to tell "nothing carried" from "an empty list carried":
    // std::nullopt must leave it alone.
    BuffOf(t).dpsAdds.push_back(RankDpsAddData{5, 1});
    skills().AttachTowerSkills(t, std::nullopt, 0, 0, std::nullopt);
    skills().ApplyAurasToTower(t);
    EXPECT_TRUE(BuffOf(t).buffIds.empty());
    EXPECT_EQ(BuffOf(t).artifactStacks, 0);
    EXPECT_EQ(BuffOf(t).atkLevelStacks, 0);
    EXPECT_EQ(BuffOf(t).dpsAdds.size(), 1u);
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.0f);

    skills().AttachTowerSkills(t, std::nullopt, 0, 0, std::vector<RankDpsAddData>{{7, 2}, {9, 3}});
    // A list that is given replaces the old entries; appending would leave three, with {5, 1}
    // still in front.
    EXPECT_EQ(BuffOf(t).dpsAdds, (std::vector<RankDpsAddData>{{7, 2}, {9, 3}}));
}

TEST_F(SkillManagerTest, StrengthenStacksComeFromTheRankedTableOnly) {
    SetMode(Mode::RankEndless);
    TowerActor& t = AddTower(2);
    skills().AttachTowerSkills(t, std::nullopt, 0, 20, std::nullopt);
    EXPECT_EQ(BuffOf(t).atkLevelStacks, 20);

    SetMode(Mode::Chapter);
    // The cache is emptied after the change of mode, so that the chapter lookup starts afresh and
    // is not answered with a ranked object.
    skills().EndBattle();
    TowerActor& c = AddTower(2);
    skills().AttachTowerSkills(c, std::nullopt, 0, 4, std::nullopt);
    EXPECT_EQ(BuffOf(c).atkLevelStacks, 0);
}

TEST_F(SkillManagerTest, TheBattlesEndDropsTimersWithoutExpiringThemAndStoresEmptyLists) {
    OpenBattleScreen();
    skills().Init();
    TowerActor& t = AddTower(1);
    skills().ActivateSkill("怒火", false);
    skills().EndBattle();
    // Had the timer been expired in the normal way, the tower would have lost its 0.2; the dropped
    // timer leaves it in place.
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.2f);
    EXPECT_TRUE(skills().GetTimedSkills().empty());
    EXPECT_TRUE(skills().GetSkillNames().empty());
    EXPECT_TRUE(skills().GetAuraManager().GetAuraSkills().empty());
    EXPECT_TRUE(skills().GetAuraMono().GetAuraItems().empty());
    EXPECT_TRUE(SkillPool::CachedNames().empty());
    EXPECT_EQ(Stored("names"), "[]");
    EXPECT_EQ(Stored("timeRemain"), "[]");
    // A second Init reads the empty lists just stored, so a finished battle's timers cannot come
    // back.
    skills().Init();
    EXPECT_TRUE(skills().GetTimedSkills().empty());
}

TEST_F(SkillManagerTest, InitRestoresStoredTimersWithoutActivatingThem) {
    // The store must be filled before Init, which reads it.
    SaveDataManager::SaveString("names", R"(["怒火","狂暴"])");
    SaveDataManager::SaveString("timeRemain", "[12.5,3.0]");
    OpenBattleScreen();
    skills().Init();
    // This has to be fatal, as the next lines index both entries.
    ASSERT_EQ(skills().GetTimedSkills().size(), 2u);
    EXPECT_EQ(skills().GetTimedSkills()[0].first->data.name, "怒火");
    EXPECT_FLOAT_EQ(skills().GetTimedSkills()[0].second.remaining, 12.5f);
    EXPECT_FLOAT_EQ(skills().GetTimedSkills()[1].second.remaining, 3.0f);
    EXPECT_EQ(skills().GetSkillNames(), (Names{"怒火", "狂暴"}));
    EXPECT_EQ(skills().GetAuraManager().GetAuraSkills().size(), 2u);
    EXPECT_EQ(skills().GetAuraMono().GetAuraRoot()->childCount(), 2u);

    // The board's towers get the restored auras as they are created.
    TowerActor& t = AddTower(1);
    // Creating a tower does not apply the auras; whoever creates one must call ApplyAurasToTower
    // for it.
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.0f);
    skills().ApplyAurasToTower(t);
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.2f);
    EXPECT_FLOAT_EQ(ParamOf(t).speedBuff, 0.3f);
}

TEST_F(SkillManagerTest, DamagedOrMismatchedStoredTimersRestoreNothing) {
    struct Case {
        const char* names;
        const char* times;
    };
    // The four cases are lists of unequal length, text that does not parse, JSON that is no list,
    // and a name no table has. In the first case the name and its first time would fit, yet
    // nothing is restored.
    for (const Case& c : {Case{R"(["怒火"])", "[1.0,2.0]"}, Case{"not json", "[1.0]"}, Case{R"({"a":1})", "[1.0]"},
                          Case{R"(["增援Ⅰ-x"])", "[4.0]"}}) {
        SaveDataManager::SaveString("names", c.names);
        SaveDataManager::SaveString("timeRemain", c.times);
        skills().Init();
        EXPECT_TRUE(skills().GetTimedSkills().empty()) << c.names;
        EXPECT_TRUE(skills().GetSkillNames().empty()) << c.names;
    }
}

TEST_F(SkillManagerTest, TimersAreStoredInTheirOrderWithTheirSecondsLeft) {
    // The seconds are binary fractions, so the stored text is exact and can be compared as a
    // string.
    skills().RestoreTimedSkill("怒火", 12.5f);
    skills().RestoreTimedSkill("狂暴", 2.25f);
    skills().SaveTempBuffs();
    EXPECT_EQ(Stored("names"), R"(["怒火","狂暴"])");
    EXPECT_EQ(Stored("timeRemain"), "[12.5,2.25]");
    EXPECT_EQ(TempBuffData::GetNames(), (Names{"怒火", "狂暴"}));
}

}  // namespace

// The battle's actors on a running battle screen: creation with components and uids, the tower
// order and DPS sum, the damage total, tower shots and their targets, bullet hits with critical
// rolls, technique bonuses, pooled views, and the DPS row.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ActorManager.h"
#include "battle/BulletActor.h"
#include "battle/BulletAttrComponent.h"
#include "battle/CombineManager.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/MonsterMono.h"
#include "battle/MonsterSize.h"
#include "battle/MoveComponent.h"
#include "battle/ShootBulletComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "core/BigNumber.h"
#include "data/BattleFormular.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/battle/Tower_Dps_UI.h"
#include "skills/SkillIcon.h"
#include "tables/Table_technique.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"

namespace {

using Core::Events::EventType;

// Setup is split in two: SetUp only writes save data and Begin launches the game, so a test can
// store more in between, as the technique test does. The helpers return raw pointers, which stay
// readable after Destroy only until a frame frees the actor.
class ActorsTest : public BattleFixture {
protected:
    // A chapter-1 battle on an empty board: the screen is open, one monster stands at the boss node.
    void SetUp() override {
        BattleFixture::SetUp();
        // With an empty formation the chapter adds no towers of its own, so the list sizes checked
        // below count just the towers a test creates.
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(BoardGrid{}));
    }
    // The start screen has to be closed before OnGameStart is raised. The final frame lets the
    // opened battle run once before a test touches it.
    void Begin() {
        StartGame();
        UIManager::Instance().CloseUI("StartPanel", false);  // as the chapter card does
        Bus().Dispatch(EventType::OnGameStart, 1, false);
        StepFrame();
    }
    // The tower is made through the battle manager, so it joins towerList and is sorted there. The
    // default position is below the centre, with the monsters above it.
    TowerActor* Tower(int level, engine::Vec2 at = {0, -300}) {
        TowerParam param;
        param.attrParam->level = level;
        param.moveParam->position = at;
        return Battle().CreateTower(param);
    }
    // Sets hp and maxHp together, so the monster starts undamaged. Its expectedHp is not set here,
    // yet an untouched monster with 10 hp reports 10 there too.
    MonsterActor* Monster(engine::Vec2 at, const BigInteger& hp) {
        MonsterParam param;
        param.moveParam->position = at;
        param.attrParam->hp = hp;
        param.attrParam->maxHp = hp;
        param.sizeGrade = "A";
        param.imagePath = "image/monster/A01";
        return Battle().SpawnMonster(param);
    }
    // Dereferences the component directly, so the tower must be non-null and must carry a
    // ShootBulletComponent.
    static ShootBulletComponent& Shooter(TowerActor* tower) {
        return *tower->GetActorComponent<ShootBulletComponent>();
    }
};

// The strong tower is created last but must be first in the list, which shows that insertion sorts
// by strength. The two level-1 towers then check that equal strength keeps creation order.
TEST_F(ActorsTest, TowersComeStrongestFirstAndEqualOnesInCreationOrder) {
    Begin();
    auto weakA = Tower(1);
    auto weakB = Tower(1);
    auto strong = Tower(4);
    ASSERT_EQ(Battle().towerList.size(), 3u);
    EXPECT_EQ(Battle().towerList[0].Get(), strong);
    EXPECT_EQ(Battle().towerList[1].Get(), weakA);
    EXPECT_EQ(Battle().towerList[2].Get(), weakB);
    // The requested count is an upper limit: asking for 5 of 3 towers gives 3, and asking for 0
    // gives an empty list.
    EXPECT_EQ(Battle().GetFirstTowers(5).size(), 3u);
    EXPECT_TRUE(Battle().GetFirstTowers(0).empty());
    // Both weak towers have the same level and no bonuses, so one DPS value doubled stands for the
    // pair.
    EXPECT_EQ(Battle().GetTotalDps(), Shooter(strong).GetDps() + Shooter(weakA).GetDps() * 2);
    EXPECT_EQ(Shooter(strong).GetDps(), BigInteger(BattleFormular::GetTowerAttack(4)));

    Battle().ClearTowers();
    EXPECT_TRUE(Battle().towerList.empty());
    EXPECT_EQ(Battle().GetTotalDps(), BigInteger(0));
    // No frame has run since ClearTowers, so the destroyed actors are not yet freed and their
    // flags can still be read through the raw pointers.
    EXPECT_TRUE(weakA->IsDestroyed() && weakB->IsDestroyed() && strong->IsDestroyed());
}

// Towers, monsters and bullets draw from one counter, which is raised before it is assigned: the
// first actor created here gets start + 1.
TEST_F(ActorsTest, EveryCreationTakesTheNextUid) {
    Begin();
    // Read after Begin, because opening the chapter already creates a monster and so uses up uids.
    const int start = Battle().uidCounter;
    auto tower = Tower(1);
    auto monster = Monster({0, 0}, 10);
    BulletParam bullet;
    auto shot = Battle().CreateBullet(bullet, 1);
    EXPECT_EQ(tower->uid, start + 1);
    EXPECT_EQ(monster->uid, start + 2);
    EXPECT_EQ(shot->uid, start + 3);
}

// The accumulator is optional, and damage dealt while it is absent is lost to it. The first 500
// must therefore not show up in the later total.
TEST_F(ActorsTest, TheGoldAuraCountsEveryDamageWhileItIsInstalled) {
    Begin();
    Bus().Dispatch(EventType::Battle_DealDamage, BigInteger(500));
    EXPECT_FALSE(Battle().dmgAccumulator);
    Battle().dmgAccumulator.emplace();
    Bus().Dispatch(EventType::Battle_DealDamage, BigInteger(19998));
    Bus().Dispatch(EventType::Battle_DealDamage, BigInteger(1));
    EXPECT_EQ(Battle().dmgAccumulator->total, BigInteger(19999));
    // Integer division gives whole steps of 10000: 19998 + 1 = 19999 makes one step, with 9999
    // left over.
    EXPECT_EQ(Battle().dmgAccumulator->total / 10000, BigInteger(1));
}

TEST_F(ActorsTest, WithoutAMonsterAShotFliesStraightUp) {
    Begin();
    // The chapter's own monster has to go first, or the tower would aim at it instead of using the
    // default upward direction.
    Battle().ClearMonsters();
    auto tower = Tower(1);
    Shooter(tower).Shoot(false);
    ASSERT_EQ(Battle().bulletList.size(), 1u);
    auto* move = Battle().bulletList[0]->GetActorComponent<MoveComponent>();
    EXPECT_EQ(move->moveParam->direction, (engine::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(move->moveParam->speed, 1600.0f);
    EXPECT_EQ(Battle().bulletList[0]->kind, 1);
}

// Shots fired every frame and slowed fly overlapping one another up their column: they touch
// only the monster, which they still hit.
TEST_F(ActorsTest, ShotsInAColumnTouchOnlyTheMonster) {
    Begin();
    Battle().ClearMonsters();
    // Hit points of 10 to the 30th keep the monster alive for all 120 frames, so there is always
    // something to hit at the top of the column.
    const BigInteger hp = BigInteger::Pow(10, 30);
    auto monster = Monster({0, 100}, hp);
    auto tower = Tower(1);
    tower->GetActorComponent<TowerBuffComponent>()->buff->fixSpeed = 2;
    std::size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Reapplied before every step because newly fired bullets start at full speed. At a fifth
        // of it they stay close together and overlap.
        for (const auto& bullet : Battle().bulletList)
            bullet->GetActorComponent<MoveComponent>()->moveParam->speed = 0.2f * ShootBulletComponent::kBulletSpeed;
        StepFrame();
        // Allows one contact per bullet plus one per monster. With 20 bullets and one monster the
        // limit is 21, which overlapping bullets would soon exceed if they also touched one
        // another.
        const std::size_t touching = Battle().bulletList.size() + Battle().monsterList.size();
        EXPECT_LE(engine::PhysicsSystem::Get()->contactCount(), touching) << "frame " << frame;
        most = std::max(most, Battle().bulletList.size());
    }
    // Guards the contact check above: with only a few bullets in the air it would pass without
    // having tested a dense column.
    EXPECT_GE(most, 20u);
    EXPECT_LT(monster->GetActorComponent<MonsterAttrComponent>()->GetHp(), hp);
}

// Both candidates are 500 units away, since 300 and 400 are the legs of a right triangle, and the
// third is 900 away. The tie goes to the monster created first.
TEST_F(ActorsTest, TheNearestMonsterIsAimedAtAndTiesKeepTheEarlierOne) {
    Begin();
    Battle().ClearMonsters();
    auto tower = Tower(1, {0, 0});
    auto first = Monster({300, 400}, 10);
    auto second = Monster({-300, 400}, 10);
    [[maybe_unused]] auto far = Monster({0, 900}, 10);  // in range, but not the nearest
    const TargetChoice choice = Shooter(tower).ChooseTarget({0, 0});
    EXPECT_EQ(choice.target.Get(), first);
    // The aim is the offset divided by its length: 300 / 500 = 0.6 and 400 / 500 = 0.8.
    EXPECT_NEAR(choice.aimDir.x, 0.6f, 1e-6f);
    EXPECT_NEAR(choice.aimDir.y, 0.8f, 1e-6f);
    Shooter(tower).Shoot(false);
    // Firing books the damage on the target's expectedHp at once, before the bullet has flown. No
    // frame is stepped here, so the drop comes from Shoot and not from a hit.
    EXPECT_EQ(first->GetActorComponent<MonsterAttrComponent>()->param->expectedHp,
              BigInteger(10 - BattleFormular::GetTowerAttack(1)));
    EXPECT_EQ(second->GetActorComponent<MonsterAttrComponent>()->param->expectedHp, BigInteger(10));
}

// A shot's target is a handle: once its monster has ended the choice names none (it keeps
// nothing alive), and the next shot, with no monster left, flies along the last aim.
TEST_F(ActorsTest, AShotWhoseTargetEndedSeesNoneAndKeepsTheLastAim) {
    Begin();
    Battle().ClearMonsters();
    auto* tower = Tower(1, {0, 0});
    auto* monster = Monster({300, 400}, 10);
    const TargetChoice choice = Shooter(tower).ChooseTarget({0, 0});
    ASSERT_EQ(choice.target.Get(), monster);
    monster->Destroy();
    // The handle reads null as soon as Destroy is called, one frame before the actor's storage is
    // released.
    EXPECT_FALSE(choice.target);
    EXPECT_EQ(choice.target.Get(), nullptr);
    StepFrame();  // the monster is freed
    EXPECT_FALSE(choice.target);
    // The tower may have fired by itself during the frame above, so the test compares with the
    // current count instead of expecting exactly one bullet.
    const std::size_t before = Battle().bulletList.size();
    Shooter(tower).Shoot(false);
    ASSERT_EQ(Battle().bulletList.size(), before + 1);
    auto* move = Battle().bulletList.back()->GetActorComponent<MoveComponent>();
    // The test fired no shot while the monster lived, so the remembered direction comes from
    // ChooseTarget, which stores its aim in the shooter. A tower that never had a target shoots
    // straight up instead.
    EXPECT_NEAR(move->moveParam->direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(move->moveParam->direction.y, 0.8f, 1e-6f);
}

// Flat bonuses are added before percentages: level attack, plus 4 from the stacks, plus 10 from
// fixAtk, and then the combined percentage on the sum.
TEST_F(ActorsTest, TheShotCarriesTheBonusesInSinglePrecisionAndACappedCritChance) {
    Begin();
    auto tower = Tower(3);
    auto* buffs = tower->GetActorComponent<TowerBuffComponent>();
    buffs->atkLevelStacks = 4;
    buffs->techBuff->techAtk = 0.06f;
    buffs->buff->atkBuff = 0.3f;
    buffs->buff->fixAtk = 10;
    buffs->techBuff->techCrit = 1.0f;
    buffs->buff->critBuff = 0.3f;
    buffs->buff->critDmgBuff = 0.5f;
    Shooter(tower).Shoot(false);
    ASSERT_FALSE(Battle().bulletList.empty());
    auto* attr = Battle().bulletList.back()->GetActorComponent<BulletAttrComponent>();
    // The bonuses of 6 and 30 percent give a factor of 135, not 136: in single precision the sum
    // falls just short of 1.36 and the fraction of a percent is cut off. Computing it in double
    // precision or rounding it would change the damage.
    const BigInteger expected = (BigInteger(BattleFormular::GetTowerAttack(3) + 4) + 10) * 135 / 100;
    EXPECT_EQ(attr->GetDamage(), expected);
    // DPS equals the plain shot damage even with a certain critical hit, so neither critical
    // chance nor critical damage enters it.
    EXPECT_EQ(Shooter(tower).GetDps(), expected);
    // The chances add up to 1.0 + 0.3 = 1.3 and are capped at 1.
    EXPECT_FLOAT_EQ(attr->GetCritRate(), 1.0f);
    EXPECT_FLOAT_EQ(attr->GetCritDmg(), 0.5f);
}

TEST_F(ActorsTest, AMergeShotWhileTheChapterIsHaltedFiresNothingAndRestartsTheTimer) {
    Begin();
    auto tower = Tower(2);
    // Set directly on the manager so that only the halt flag differs; the chapter's monster is
    // still there to be shot at.
    Battle().nextGameStop = true;
    Shooter(tower).shootTimer = 1.0f;
    Shooter(tower).MergeShot();
    EXPECT_TRUE(Battle().bulletList.empty());
    // The timer goes back to zero although no bullet was made, so a blocked merge shot still costs
    // the tower its waiting time.
    EXPECT_FLOAT_EQ(Shooter(tower).shootTimer, 0.0f);
    Battle().nextGameStop = false;
    Shooter(tower).MergeShot();  // no merge technique: an ordinary shot
    ASSERT_EQ(Battle().bulletList.size(), 1u);
    EXPECT_EQ(Battle().bulletList[0]->kind, 1);
}

TEST_F(ActorsTest, ASpeedBonusAtTheBaseIntervalFiresEveryFrame) {
    Begin();
    Battle().ClearMonsters();
    auto tower = Tower(1);
    tower->GetActorComponent<TowerBuffComponent>()->buff->fixSpeed = 2;
    // Three frames for two bullets leave one frame of slack for the first shot. With no monster
    // around, no hit removes a bullet before the count.
    StepFrame(3);
    EXPECT_GE(Battle().bulletList.size(), 2u);
}

// The bullet is built by hand rather than by a tower, so its damage is exactly 3, and a critRate
// of 1 makes the roll certain without fixing a random seed.
TEST_F(ActorsTest, ACriticalHitMultipliesTheDamageAndShowsABigNumber) {
    Begin();
    Battle().ClearMonsters();
    auto monster = Monster({0, 380}, 1000);
    StepFrame();
    BulletParam param;
    param.moveParam->position = {0, 200};
    param.moveParam->direction = {0, 1};
    param.moveParam->speed = 1600;
    param.attrParam->damage = 3;
    param.attrParam->critRate = 1.0f;
    param.attrParam->critDmg = 0.5f;
    // Declared before the connection so that it is destroyed after it; the listener writes into
    // this vector by reference.
    std::vector<BigInteger> dealt;
    Core::Events::ScopedConnection listen =
        Bus().AddListener(EventType::Battle_DealDamage, [&](BigInteger d) { dealt.push_back(d); });
    // Held by handle, not by raw pointer, because the hit ends the bullet while the frames below
    // run.
    const ActorHandle<BulletActor> bullet(Battle().CreateBullet(param, 1));
    ASSERT_TRUE(bullet);
    // The gap is 380 - 200 = 180 units, which takes about 0.11 seconds at speed 1600, so 0.3
    // seconds is enough for the hit.
    StepSeconds(0.3);
    ASSERT_EQ(dealt.size(), 1u);
    // 750 / 100 is cut to 7, not rounded to 8. The monster's 993 hit points and the number on
    // screen must show the same 7.
    EXPECT_EQ(dealt[0], BigInteger(7));  // 3 × 250 / 100
    EXPECT_EQ(monster->GetActorComponent<MonsterAttrComponent>()->GetHp(), BigInteger(993));
    EXPECT_FALSE(bullet);  // the hit ended it
    engine::GameObject* big = engine::GameObject::FindGlobal(MonsterMono::kCritTextLayerPath);
    ASSERT_TRUE(big);
    // One hit leaves one number in the critical layer, so child 0 is sure to be this hit's text.
    ASSERT_EQ(big->childCount(), 1u);
    auto* number = big->GetChild(0)->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), "-7");
}

TEST_F(ActorsTest, AKillRaisesTheRewardsAndTheDamageBeyondZero) {
    Begin();
    Battle().ClearMonsters();
    auto monster = Monster({0, 0}, 30);
    monster->coin = 5;
    monster->kjCoin = 2;
    std::vector<BigInteger> killed;
    Core::Events::ScopedConnection listen = Bus().AddListener(
        EventType::Battle_OnMonsterBeKilled, [&](BigInteger overkill, BigInteger coin, BigInteger kj) {
            // Replaced on every kill, so the vector holds the latest one only.
            killed = {overkill, coin, kj};
        });
    auto* attr = monster->GetActorComponent<MonsterAttrComponent>();
    attr->TakeDamage(30);
    EXPECT_EQ(killed, (std::vector<BigInteger>{0, 5, 2}));
    // The kill takes effect inside TakeDamage: the monster is marked destroyed and is off the list
    // before any frame runs.
    EXPECT_TRUE(monster->IsDestroyed());
    EXPECT_TRUE(Battle().monsterList.empty());

    auto boss = Monster({0, 0}, 30);
    // An infinite monster that takes 45 damage with 30 hit points reports 15 as overkill, and its
    // stored hit points end at zero, not below.
    boss->GetActorComponent<MonsterAttrComponent>()->param->infinite = true;
    boss->GetActorComponent<MonsterAttrComponent>()->TakeDamage(45);
    EXPECT_EQ(killed[0], BigInteger(15));
    // The empty default differs from "0", so a key that was never written fails the check.
    EXPECT_EQ(SaveDataManager::LoadString("EndlesssBossNowHp", ""), "0");
}

TEST_F(ActorsTest, TheAttackTechniqueReachesOnlyTheStrongestTower) {
    SaveDataManager::SaveString(SaveKeys::techType2Level, R"({"Atk":3})");
    // The singleton has to be dropped after the level is saved and before Begin, or it could keep
    // levels it read earlier.
    TechniqueData::ResetInstanceForTests();
    Begin();
    auto strong = Tower(5);
    auto weak = Tower(1);
    // Without the shipped tower template there is no view to mark.
    ASSERT_TRUE(strong && strong->view() && weak && weak->view()) << "the towers were not built (are the assets found?)";
    // Raised by hand so that the bonuses are worked out again with both towers on the board.
    Bus().Dispatch(EventType::Battle_OnTechAffectTowerUpdate);
    const auto row = Table_technique::Rows().At("1|3");
    // The test holds only while this table row reaches a single tower, so the row is checked
    // before the bonuses are.
    ASSERT_EQ(row.topCount, 1);
    EXPECT_FLOAT_EQ(strong->GetActorComponent<TowerBuffComponent>()->techBuff->techAtk, row.value);
    EXPECT_FLOAT_EQ(weak->GetActorComponent<TowerBuffComponent>()->techBuff->techAtk, 0.0f);
    // Tells whether the first technique marker under the tower's view is switched on, so the view
    // is checked along with the bonus value.
    auto markers = [](TowerActor* t) {
        return t->view()->GetComponent<TowerMono>()->kejiCom->GetChild(0)->activeSelf();
    };
    EXPECT_TRUE(markers(strong));
    EXPECT_FALSE(markers(weak));
}

// Destroying a tower hides its view and returns it to the pool at once. The next tower takes the
// same object, and the lookup by view must then give the new actor, not the old one.
TEST_F(ActorsTest, AReusedViewBelongsToItsNewActor) {
    Begin();
    auto first = Tower(1);
    engine::GameObject* view = first->view();
    first->Destroy();
    EXPECT_FALSE(view->activeSelf());
    auto second = Tower(2);
    EXPECT_EQ(second->view(), view);
    EXPECT_EQ(ActorManager::Instance().FindByView(view), second);
}

TEST_F(ActorsTest, ATowerViewShowsItsMergePartsAndCapsTheArtifactPicture) {
    Begin();
    auto merged = Tower(2);
    auto* mono = merged->view()->GetComponent<TowerMono>();
    // A level-2 tower shows the level-1 picture as its part, because two level-1 towers merge into
    // it.
    ASSERT_TRUE(mono->hecheng1->sprite());
    EXPECT_EQ(mono->hecheng1->sprite(), ResourceManager::Instance().Load<engine::Sprite>("image/tower/01"));
    // The flags line up with the children of kejiCom by index, so the false in the middle hides
    // child 1. A count of 12 still gives a visible artifact picture.
    mono->UpdateBuffIcon(0, 0, 0, 12, std::vector<bool>{true, false, true});
    EXPECT_TRUE(mono->shenqi->gameObject()->activeSelf());
    EXPECT_FALSE(mono->kejiCom->GetChild(1)->activeSelf());
    // Without a flag list the whole marker group is hidden, not just its children, and a zero
    // count hides the artifact picture.
    mono->UpdateBuffIcon(0, 0, 0, 0, std::nullopt);
    EXPECT_FALSE(mono->shenqi->gameObject()->activeSelf());
    EXPECT_FALSE(mono->kejiCom->activeSelf());
}

// The three artifact stacks share one icon, while each entry in buffIds gets its own even when the
// ids repeat: 1 + 2 = 3 icons.
TEST_F(ActorsTest, TheDpsRowShowsTheTowerAndOneIconPerCarriedEffect) {
    Begin();
    auto tower = Tower(7);
    auto* buffs = tower->GetActorComponent<TowerBuffComponent>();
    buffs->artifactStacks = 3;
    buffs->buffIds = {5, 5};
    auto row = ResourceManager::Instance().Load<engine::Template>("ui_prefab/panel/mainpanel/ui/Tower_Dps_UI");
    ASSERT_TRUE(row);
    engine::GameObject* object = engine::Instantiate(*row, engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
    ASSERT_TRUE(object);
    auto* ui = object->GetComponent<Tower_Dps_UI>();
    ASSERT_NE(ui, nullptr);
    ui->setData(*tower);
    EXPECT_EQ(ui->UI->GetComponent<engine::Image>()->sprite(),
              ResourceManager::Instance().Load<engine::Sprite>("image/tower/07"));
    EXPECT_EQ(ui->DpsText->GetComponent<engine::Text>()->text(), BigNumber::Format(Shooter(tower).GetDps()));
    const auto icons = ui->buffCom->GetComponentsInChildren<SkillIcon>(true);
    ASSERT_EQ(icons.size(), 3u);
    // The artifact icon comes before the buff icons and carries skill id 6.
    EXPECT_EQ(icons[0]->skillId, 6);
    EXPECT_EQ(icons[1]->skillId, 5);
    EXPECT_EQ(icons[2]->skillId, 5);
}

// The same view is graded again and again, having started as grade A. Each call must set the scale
// outright; multiplying the previous scale would give wrong sizes on reused views.
TEST_F(ActorsTest, TheSizeGradeScalesTheMonsterPicture) {
    Begin();
    auto monster = Monster({0, 0}, 5);
    auto* size = monster->view()->GetComponent<MonsterSize>();
    size->setData("C");
    EXPECT_EQ(size->tu->transform().localScale(), (engine::Vec2{1, 1}));
    size->setData("B");
    EXPECT_EQ(size->tu->transform().localScale(), (engine::Vec2{0.8f, 0.8f}));
}

}  // namespace

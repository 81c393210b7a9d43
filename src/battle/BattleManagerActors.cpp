// BattleManager: creating towers, monsters and bullets with their components, the three actor
// lists and the tower order, the DPS total and the gold aura's damage total.
#include "battle/BattleManager.h"

#include <algorithm>

#include "battle/ActorManager.h"
#include "battle/ActorType.h"
#include "battle/BulletActor.h"
#include "battle/BulletAttrComponent.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/MonsterMono.h"
#include "battle/MonsterSize.h"
#include "battle/MoveComponent.h"
#include "battle/RotateComponent.h"
#include "battle/ShootBulletComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "core/EventManager.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/ResourceManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {
// Erasing keeps the order of the handles left, so towerList stays sorted after a removal without
// another SortTowers.
template <class List>
void RemoveFirst(List& list, const BaseActor* actor) {
    auto it = std::find_if(list.begin(), list.end(), [actor](const auto& a) { return a.Is(actor); });
    if (it != list.end()) list.erase(it);
}

template <class List>
void ClearList(List& list) {
    const List copy = list;  // each Destroy takes its actor out of the list
    // An actor's destruction may end another one of the list: its handle is null by then.
    for (const auto& handle : copy)
        if (auto* actor = handle.Get()) actor->Destroy();
    list.clear();
}
}  // namespace

// Needs param.attrParam set, since its level goes to the shooter. The components go on before the
// tower is listed because SortTowers reads the DPS figure from ShootBulletComponent.
TowerActor* BattleManager::CreateTower(const TowerParam& param) {
    // The uid is used up even when the factory makes no actor, so uids rise but can have gaps.
    ++uidCounter;
    auto* tower = static_cast<TowerActor*>(ActorFactory::Create(ActorType::Tower, {uidCounter}));
    if (!tower) return nullptr;
    engine::GameObject* view = tower->view();
    engine::Ref<TowerMono> mono(view ? view->GetComponent<TowerMono>() : nullptr);
    tower->AddComponent<TowerBuffComponent>(param.techBuffParam, param.buffParam, mono);
    tower->AddComponent<MoveComponent>(param.moveParam);
    tower->AddComponent<ShootBulletComponent>(kTowerShootInterval, param.attrParam->level, param.techBuffParam,
                                              param.buffParam);
    tower->AddComponent<TowerAttrComponent>(param.attrParam);
    ActorManager::Instance().AddActor(tower);
    towerList.emplace_back(tower);
    SortTowers();
    return tower;
}

// Pairs each tower with its figure, sorts the pairs and writes the handles back. For example, uid
// 7 with 40, uid 3 with 40 and uid 5 with 90 end up as 5, 3, 7. Each handle must be live, because
// Get() is used without a null check.
void BattleManager::SortTowers() {
    // The figures are taken once per sort: each is a few big-integer steps.
    std::vector<std::pair<BigInteger, TowerActor*>> ranked;
    ranked.reserve(towerList.size());
    for (const auto& handle : towerList) {
        TowerActor* tower = handle.Get();
        auto* shooter = tower->GetActorComponent<ShootBulletComponent>();
        // A tower without a shooter stays in the list and ranks with a figure of 0.
        ranked.emplace_back(shooter ? shooter->GetDps() : BigInteger(0), tower);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->uid < b.second->uid;
    });
    // The pairs match the list one to one, so the slots are overwritten in place and the list
    // keeps its length.
    for (std::size_t i = 0; i < ranked.size(); ++i) towerList[i] = ActorHandle<TowerActor>(ranked[i].second);
}

// Needs param.attrParam set: its infinite flag picks the view template. That view must be loaded
// before the picture, MonsterMono and MonsterSize are looked up on it. A view that lacks one of
// these only skips the step concerned.
MonsterActor* BattleManager::SpawnMonster(const MonsterParam& param) {
    ++uidCounter;
    auto* monster = static_cast<MonsterActor*>(ActorFactory::Create(ActorType::Monster, {uidCounter}));
    if (!monster) return nullptr;
    monster->LoadView(param.attrParam->infinite ? BaseActor::kInfiniteMonsterTemplate : BaseActor::kMonsterTemplate);
    engine::GameObject* view = monster->view();
    auto* mono = view ? view->GetComponent<MonsterMono>() : nullptr;
    if (engine::Image* picture = mono ? mono->picture.Get() : nullptr)
        picture->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(param.imagePath));
    monster->AddComponent<MoveComponent>(param.moveParam);
    monster->AddComponent<MonsterAttrComponent>(param.attrParam);
    monster->coin = param.coin;
    monster->kjCoin = param.kjCoin;
    ActorManager::Instance().AddActor(monster);
    monsterList.emplace_back(monster);
    if (auto* size = view ? view->GetComponent<MonsterSize>() : nullptr) size->setData(param.sizeGrade);
    if (mono) mono->size = param.sizeGrade;
    EventManager& bus = EventManager::Instance();
    // Sent last, when the monster is already listed and has its components and size, so a handler
    // that looks it up finds it complete.
    bus.Dispatch<EventType::UI_bossType>(param.sizeGrade);
    bus.Dispatch<EventType::UI_bossName>(param.bossName);
    return monster;
}

// The kind goes to the factory as the second creation argument. Movement and rotation are built
// from the same moveParam. Bullets stay in creation order, with no sorting as for towers.
BulletActor* BattleManager::CreateBullet(const BulletParam& param, int kind) {
    ++uidCounter;
    auto* bullet = static_cast<BulletActor*>(ActorFactory::Create(ActorType::Bullet, {uidCounter, kind}));
    if (!bullet) return nullptr;
    bullet->AddComponent<MoveComponent>(param.moveParam);
    bullet->AddComponent<BulletAttrComponent>(param.attrParam);
    bullet->AddComponent<RotateComponent>(param.moveParam);
    ActorManager::Instance().AddActor(bullet);
    bulletList.emplace_back(bullet);
    return bullet;
}

void BattleManager::RemoveTower(const BaseActor* tower) { RemoveFirst(towerList, tower); }
void BattleManager::RemoveMonster(const BaseActor* monster) { RemoveFirst(monsterList, monster); }
void BattleManager::RemoveBullet(const BaseActor* bullet) { RemoveFirst(bulletList, bullet); }

void BattleManager::ClearMonsters() { ClearList(monsterList); }
void BattleManager::ClearTowers() { ClearList(towerList); }
void BattleManager::ClearBullets() { ClearList(bulletList); }

std::vector<ActorHandle<TowerActor>> BattleManager::GetFirstTowers(int n) const {
    // The sign is tested before the cast: -1 as std::size_t would be huge and select the whole
    // list. With 5 towers, n = 3 gives 3, n = 9 gives 5 and n = 0 or less gives none.
    const std::size_t count = n <= 0 ? 0 : std::min(towerList.size(), static_cast<std::size_t>(n));
    return {towerList.begin(), towerList.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Towers without a shooter add nothing, and an empty list gives 0.
BigInteger BattleManager::GetTotalDps() const {
    BigInteger total = 0;
    for (const auto& tower : towerList)
        if (auto* shooter = tower->GetActorComponent<ShootBulletComponent>()) total += shooter->GetDps();
    return total;
}

void BattleManager::OnDealDamage(BigInteger damage) {
    // Damage counts only while the accumulator exists; without it the amount is dropped and not
    // made up later.
    if (dmgAccumulator) dmgAccumulator->total += damage;
}

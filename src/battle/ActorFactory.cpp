// ActorFactory: the class of each actor kind.
#include "battle/ActorType.h"

#include "battle/ActorManager.h"
#include "battle/BulletActor.h"
#include "battle/MonsterActor.h"
#include "battle/TowerActor.h"

namespace {

using Args = std::vector<std::any>;

// The class each kind names, as a creator taking the argument array.
struct ActorTypeAttr {
    ActorType type;
    BaseActor* (*create)(const Args& args);
};

template <class T>
const T* ArgAt(const Args& args, std::size_t index) {
    // The pointer form of any_cast gives null for another type instead of throwing; the match is
    // exact, so a long never passes for an int.
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

BaseActor* CreateMonster(const Args& args) {
    const int* uid = ArgAt<int>(args, 0);
    if (!uid || args.size() != 1) return nullptr;
    return ActorManager::Instance().Make<MonsterActor>(*uid);
}

BaseActor* CreateTower(const Args& args) {
    const int* uid = ArgAt<int>(args, 0);
    if (!uid || args.size() != 1) return nullptr;
    return ActorManager::Instance().Make<TowerActor>(*uid);
}

BaseActor* CreateBullet(const Args& args) {
    const int* uid = ArgAt<int>(args, 0);
    const int* kind = ArgAt<int>(args, 1);
    // {7, 2} makes a bullet from uid 7 and kind 2; {7}, {7, 2, 1} or an entry that is not an int
    // makes nothing.
    if (!uid || !kind || args.size() != 2) return nullptr;
    return ActorManager::Instance().Make<BulletActor>(*uid, *kind);
}

constexpr ActorTypeAttr kActorTypes[] = {
    {ActorType::Monster, &CreateMonster},
    {ActorType::Tower, &CreateTower},
    {ActorType::Bullet, &CreateBullet},
};

}  // namespace

// Looks the kind up in the table and returns an actor that ActorManager owns, so callers must not
// delete it, or null for refused arguments or an unlisted kind. It does not itself call AddActor,
// which is what puts an actor in the update list.
BaseActor* ActorFactory::Create(ActorType type, const Args& args) {
    for (const ActorTypeAttr& attr : kActorTypes) {
        if (attr.type != type) continue;
        BaseActor* actor = attr.create(args);
        if (actor && actor->view()) ActorManager::Instance().RegisterView(actor->view(), actor);
        return actor;
    }
    return nullptr;
}

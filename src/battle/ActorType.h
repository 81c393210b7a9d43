// The kinds of actor and the factory that makes the class of each kind.
#pragma once

#include <any>
#include <vector>

class BaseActor;

enum class ActorType : int {
    Monster = 0,
    Tower = 1,
    Bullet = 2,
};

// Makes the actor class of a kind: MonsterActor(uid), TowerActor(uid), BulletActor(uid, kind).
// None for a value that names no class or for arguments of the wrong count or types; callers
// then create nothing. The actor is made into the actor manager, which keeps it; the caller
// holds the pointer for its call only. The view an actor loads in its constructor is registered
// here, once the actor is kept.
class ActorFactory {
public:
    static BaseActor* Create(ActorType type, const std::vector<std::any>& args);
};

// The records that creators hand to an actor's components: movement, monster, tower and
// bullet attributes, technique and buff totals, and the ranked endless damage additions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/BigInteger.h"
#include "engine/runtime/Math.h"

// Every record starts at zero, false or empty and is filled by its creator. Records are shared
// by reference (std::shared_ptr): the creator, the components and the battle manager see the
// same record, and components change it in place.

struct EntityMoveParam {
    engine::Vec2 position;   // in the parent layer's local coordinates; kept current by MoveComponent
    engine::Vec2 direction;  // unit heading of a bullet; zero for towers and monsters
    bool flag = false;       // nothing sets or reads it
    float speed = 0.0f;      // units per second of free flight; 1600 for bullets
};

struct MonsterAttrParam {
    bool infinite = false;  // an endless boss: its own hit-point label, hit points stored after every hit
    BigInteger hp;
    BigInteger maxHp;
    BigInteger expectedHp;  // hp minus the base attack of every shot aimed at it; nothing reads it
};

struct MonsterParam {
    std::shared_ptr<EntityMoveParam> moveParam = std::make_shared<EntityMoveParam>();
    std::shared_ptr<MonsterAttrParam> attrParam = std::make_shared<MonsterAttrParam>();
    BigInteger coin;         // chapter coins paid by the kill
    BigInteger kjCoin;       // tech coins paid by the kill
    std::string imagePath;   // the monster's picture
    std::string bossName;    // raised with UI_bossName when the monster appears
    std::string sizeGrade;   // "A", "B" or "C"
};

struct TowerAttrParam {
    std::int32_t level = 0;  // the Zorbit level, 1 and up
};

// Technique bonuses of one tower, recomputed by its TowerBuffComponent.
struct TechBuffParam {
    float techAtk = 0.0f;
    float techCrit = 0.0f;
    float techSpeed = 0.0f;
};

// The totals of the skill buffs on one tower, kept by the buffs of the skill subsystem.
struct BuffParam {
    float atkBuff = 0.0f;      // Atk: percent / 100 each
    BigInteger fixAtk;         // FixAtk, CalAtk, DPSdep; never below 0
    float critBuff = 0.0f;     // Crt
    float speedBuff = 0.0f;    // Spd
    std::int32_t fixSpeed = 0; // FixSpd; never below 0
    float critDmgBuff = 0.0f;  // CrtDmg
};

struct TowerParam {
    std::shared_ptr<EntityMoveParam> moveParam = std::make_shared<EntityMoveParam>();
    std::shared_ptr<TowerAttrParam> attrParam = std::make_shared<TowerAttrParam>();
    std::shared_ptr<TechBuffParam> techBuffParam = std::make_shared<TechBuffParam>();
    std::shared_ptr<BuffParam> buffParam = std::make_shared<BuffParam>();
};

struct BulletAttrParam {
    BigInteger damage;      // damage of a normal hit
    float critRate = 0.0f;  // chance of a critical hit, at most 1
    float critDmg = 0.0f;   // a critical hit multiplies the damage by 2 + critDmg
};

struct BulletParam {
    std::shared_ptr<EntityMoveParam> moveParam = std::make_shared<EntityMoveParam>();
    std::shared_ptr<BulletAttrParam> attrParam = std::make_shared<BulletAttrParam>();
};

// One damage addition of a tower in the ranked endless mode, carried through merges and
// stored with the ranked board (whose stored form names the fields value and count).
struct RankDpsAddData {
    std::int64_t addValue = 0;  // flat attack addition
    std::int32_t skillId = 0;   // the skill that made the record
    friend bool operator==(const RankDpsAddData&, const RankDpsAddData&) = default;
};

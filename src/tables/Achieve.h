// The sixteen achievement kinds; the stage tables and the kind table are keyed by these values.
#pragma once

enum class Achieve : int {
    UNLOCK_ZORBIT = 1,
    ENDLESS_LEVEL_PASS = 2,
    NORMAL_LEVEL_PASS = 3,
    KILL_MONSTER = 4,
    ZORBIT_COMBINE = 5,
    TECH_UPGRADE = 6,
    COIN_EARN = 7,
    WATCH_AD = 8,
    UNLOCK_FACTORY = 9,
    UPGRADE_FACTORY = 10,
    UNLOCK_SLOT = 11,
    FACTORY_OUTPUT = 12,
    DPS_REACH = 13,
    UNLOCK_PICTURE = 14,
    TAP_MINE = 15,
    USE_POWER = 16,
};

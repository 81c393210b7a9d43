// RuntimeFactoryData: one factory of the mine as the game runs it; the mine's events carry it.
#pragma once

#include <string>

struct RuntimeFactoryData {
    int id = 0;     // 1..6, the factory's number in the factory tables
    int level = 1;  // 1..20
    bool isUnlock = false;
    int slots = 0;           // worker slots open; 0 while the factory is locked
    std::string upgradeEnd;  // clock time the running upgrade ends; "" when none runs
};

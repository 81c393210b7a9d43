// BattleManager: its registry passes.
#include "battle/BattleManager.h"

void BattleManager::Init() {}
void BattleManager::OnAllManagerInit() {}
void BattleManager::Update() {}
void BattleManager::BeforeAllManagerDestroy() {}
void BattleManager::Destroy() {}

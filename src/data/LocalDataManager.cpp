// LocalDataManager: its registry passes.
#include "data/LocalDataManager.h"

void LocalDataManager::Init() {}
void LocalDataManager::OnAllManagerInit() {}
void LocalDataManager::Update() {}
void LocalDataManager::BeforeAllManagerDestroy() {}
void LocalDataManager::Destroy() {}

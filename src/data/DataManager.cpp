// DataManager: its registry passes.
#include "data/DataManager.h"

void DataManager::Init() {}
void DataManager::OnAllManagerInit() {}
void DataManager::Update() {}
void DataManager::Destroy() {}

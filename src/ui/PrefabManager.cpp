// PrefabManager: its registry passes.
#include "ui/PrefabManager.h"

void PrefabManager::Init() {}
void PrefabManager::Update() {}
void PrefabManager::Destroy() {}

// TipsManager: its registry passes.
#include "ui/TipsManager.h"

void TipsManager::Init() {}
void TipsManager::Update() {}
void TipsManager::Destroy() {}

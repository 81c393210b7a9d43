// ScreenMatchManager: its registry passes.
#include "ui/ScreenMatchManager.h"

void ScreenMatchManager::Init() {}
void ScreenMatchManager::Update() {}
void ScreenMatchManager::Destroy() {}

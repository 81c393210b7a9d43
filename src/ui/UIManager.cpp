// UIManager: its registry passes.
#include "ui/UIManager.h"

void UIManager::Init() {}
void UIManager::Update() {}
void UIManager::Destroy() {}

// TutorialManager: its registry passes.
#include "tutorial/TutorialManager.h"

void TutorialManager::Init() {}
void TutorialManager::Update() {}
void TutorialManager::Destroy() {}

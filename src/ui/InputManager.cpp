// InputManager: its registry passes.
#include "ui/InputManager.h"

void InputManager::Init() {}
void InputManager::Update() {}
void InputManager::Destroy() {}

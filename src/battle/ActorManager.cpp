// ActorManager: its registry passes.
#include "battle/ActorManager.h"

void ActorManager::Init() {}
void ActorManager::Update() {}
void ActorManager::LateUpdate() {}
void ActorManager::Destroy() {}

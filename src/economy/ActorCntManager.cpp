// ActorCntManager: its registry passes.
#include "economy/ActorCntManager.h"

void ActorCntManager::Init() {}
void ActorCntManager::Update() {}
void ActorCntManager::Destroy() {}

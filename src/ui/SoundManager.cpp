// SoundManager: its registry passes.
#include "ui/SoundManager.h"

void SoundManager::Init() {}
void SoundManager::OnAllManagerInit() {}
void SoundManager::Update() {}
void SoundManager::Destroy() {}

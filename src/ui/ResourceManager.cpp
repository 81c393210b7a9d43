// ResourceManager: its registry passes.
#include "ui/ResourceManager.h"

void ResourceManager::Init() {}
void ResourceManager::Update() {}
void ResourceManager::Destroy() {}

/*
 * Ties each foundation component type to a string name in the engine's registry. Templates refer
 * to the string, so renaming a class must leave its string unchanged.
 */
#include "core/CoreComponents.h"

#include "core/FPS.h"
#include "core/MainLoop.h"
#include "core/PersistentObject.h"
#include "core/PoolManager.h"
#include "core/SimpleWidgets.h"
#include "engine/object/ComponentType.h"

void CoreComponents::RegisterAll() {
    using engine::RegisterComponent;
    RegisterComponent<PersistentObject>("PersistentObject");
    RegisterComponent<MainLoop>("MainLoop");
    RegisterComponent<SimpleDialog>("SimpleDialog");
    RegisterComponent<FPS>("FPS");
    RegisterComponent<PoolManager>("PoolManager");
}

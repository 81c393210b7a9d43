// PersistentObject (and MainLoop): keep their object across scene changes.
#include "core/PersistentObject.h"

#include "core/MainLoop.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"

ENGINE_REGISTER_COMPONENT(PersistentObject, "PersistentObject");
ENGINE_REGISTER_COMPONENT(MainLoop, "MainLoop");

void PersistentObject::Start() { engine::DontDestroyOnLoad(gameObject()); }

// PersistentObject (and MainLoop): keep their object across scene changes.
#include "core/PersistentObject.h"

#include "core/MainLoop.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"

void PersistentObject::Start() { engine::DontDestroyOnLoad(gameObject()); }

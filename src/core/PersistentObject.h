// Marks its object to be kept across scene changes (the persistent "Dialog" tree, say).
#pragma once

#include "engine/object/Component.h"

class PersistentObject : public engine::Component {
protected:
    void Start() override;
};

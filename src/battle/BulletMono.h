// The bullet view's marker component; the monster view does the work of a hit.
#pragma once

#include "engine/object/Component.h"

class BulletMono : public engine::Component {};

// The main loop's object: kept across scene changes, like every persistent object; it does
// nothing else.
#pragma once

#include "core/PersistentObject.h"

class MainLoop : public PersistentObject {};

// The research loop: how the tech screen buys tech levels, and the completion of research that
// an older version had started.
#pragma once

#include <map>

#include "data/TechniqueType.h"

class kejiLoop {
public:
    // When the store holds "kejiLoopData" (research started by an older version, type name ->
    // int), every entry completes at once: its tech gains one level and UI_kejiTimeUp is
    // raised with (type, 0); the key is then deleted.
    kejiLoop();

    // Buys one level of `type` at once when the tech coins pay for it; raises UI_kejiTimeUp
    // with (type, 0). The level and value are the screen's and not needed.
    void OnTechTimerDone(TechniqueType type, int level, int value);

private:
    std::map<TechniqueType, int> m_pending;
};

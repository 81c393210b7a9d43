// Artifact levels 1 to 30 of the other battle modes: half the chapter bonus per level.
// Key: level - 1.
#pragma once

#include "tables/Table_artifact.h"

struct Table_RankEndlessArtifact {
    using Data = Table_artifact::Data;
    ZB_TABLE_ROWS(int, Data)
};

/*
 * Builds the ten artifact levels once, on the first call.
 */
#include "tables/Table_artifact.h"

#include "tables/ArtifactLevels.h"

const Table_artifact::RowMap& Table_artifact::Rows() {
    static const RowMap rows = ArtifactLevels::Build("Table_artifact", 10, 10);
    return rows;
}

/*
 * Builds the 30 artifact levels on first use, through the builder Table_artifact also uses.
 */
#include "tables/Table_RankEndlessArtifact.h"

#include "tables/ArtifactLevels.h"

const Table_RankEndlessArtifact::RowMap& Table_RankEndlessArtifact::Rows() {
    static const RowMap rows = ArtifactLevels::Build("Table_RankEndlessArtifact", 30, 5);
    return rows;
}

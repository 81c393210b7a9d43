// Conversions between the battle's damage additions and their stored form (value and count)
// that the ranked board record and the skill manager speak.
#pragma once

#include <optional>
#include <vector>

#include "battle/ActorParams.h"
#include "data/BoardGrid.h"
#include "data/EncryptedData.h"

namespace RankDpsAdds {

std::vector<Encrypted_RankDpsAddData> ToStored(const std::vector<RankDpsAddData>& adds);
std::optional<std::vector<Encrypted_RankDpsAddData>> ToStored(const std::optional<std::vector<RankDpsAddData>>& adds);
std::vector<RankDpsAddData> FromStored(const std::vector<Encrypted_RankDpsAddData>& adds);
std::optional<std::vector<RankDpsAddData>> FromStored(const std::optional<std::vector<Encrypted_RankDpsAddData>>& adds);

Grid4<std::optional<std::vector<RankDpsAddData>>> FromStored(const DpsAddGrid& grid);
DpsAddGrid ToStored(const Grid4<std::optional<std::vector<RankDpsAddData>>>& grid);

}  // namespace RankDpsAdds

// Packs a short array of flags into one integer so that it can be stored as a single number:
// flag i is bit i, counted from the lowest.
#pragma once

#include <cstdint>
#include <vector>

class BitSavedBool {
public:
    // Flags 0 to count - 1 of the value; flags beyond bit 30 are false.
    static std::vector<bool> FromInt(std::int32_t value, int count);
    // The sum of 2^i over the set flags. A set flag beyond bit 30 has no place in a
    // non-negative 32-bit integer and throws std::out_of_range.
    static std::int32_t ToInt(const std::vector<bool>& flags);
};

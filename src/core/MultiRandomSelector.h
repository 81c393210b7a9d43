// Weighted choice of up to n items without replacement: each drawn entry leaves the selector,
// so a second draw continues with what the first left.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/WeightedPick.h"

template <class T>
class MultiRandomSelector : public WeightedEntries<T> {
public:
    // Up to n items in draw order. Throws std::logic_error when a draw finds no entry of
    // positive weight left.
    std::vector<T> GetRandom(int n) {
        auto& entries = this->m_entries;
        const std::size_t count = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), entries.size());
        std::vector<T> result;
        result.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = this->DrawIndex();
            const float weight = this->OwnWeight(i);
            result.push_back(std::move(entries[i].item));
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            for (std::size_t j = i; j < entries.size(); ++j) entries[j].cumulative -= weight;
            this->m_total -= weight;
        }
        return result;
    }
};

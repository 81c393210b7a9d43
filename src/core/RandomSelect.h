// Weighted choice of one item: a draw r in [0, total] picks the first entry whose cumulative
// weight is strictly greater than r. The selector is not changed by a draw.
#pragma once

#include "core/WeightedPick.h"

template <class T>
class RandomSelect : public WeightedEntries<T> {
public:
    // Throws std::logic_error when no entry has a positive weight.
    const T& GetRandom() const { return this->m_entries[this->DrawIndex()].item; }
};

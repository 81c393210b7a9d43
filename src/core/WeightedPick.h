// The weighted entries and the draw shared by RandomSelect and MultiRandomSelector.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/runtime/Random.h"

template <class T>
class WeightedEntries {
public:
    struct Entry {
        T item;
        float cumulative;  // the total after this entry's weight was added
    };

    // A weight of 0 makes the item unreachable.
    void Add(T item, float weight) {
        m_total += weight;
        m_entries.push_back(Entry{std::move(item), m_total});
    }

    float Total() const { return m_total; }
    std::size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

protected:
    // r drawn in [0, total]; the index of the first entry whose cumulative weight is strictly
    // greater than r. A draw of exactly the total (the float draw includes its upper end) goes
    // to the last entry of positive weight. Throws std::logic_error when no entry has a
    // positive weight.
    std::size_t DrawIndex() const {
        const float r = engine::Random::Range(0.0f, m_total);
        const std::size_t n = m_entries.size();
        for (std::size_t i = 0; i < n; ++i)
            if (m_entries[i].cumulative > r) return i;
        for (std::size_t i = n; i-- > 0;)
            if (OwnWeight(i) > 0.0f) return i;
        throw std::logic_error("weighted draw without an entry of positive weight");
    }

    float OwnWeight(std::size_t i) const {
        return m_entries[i].cumulative - (i == 0 ? 0.0f : m_entries[i - 1].cumulative);
    }

    std::vector<Entry> m_entries;
    float m_total = 0.0f;
};

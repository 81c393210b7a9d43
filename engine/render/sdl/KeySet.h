// KeySet: a set of 64-bit keys (hashes) in one flat table, emptied every frame. A node set
// allocates a node for each key it takes and frees them all when cleared: a battle frame's
// thousand new drawings made that a share of the frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class KeySet {
public:
    bool contains(std::uint64_t key) const {
        if (key == kEmpty) return m_hasEmpty;
        if (m_slots.empty()) return false;
        for (std::size_t i = Slot(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == key) return true;
            if (m_slots[i] == kEmpty) return false;
        }
    }
    // True when the key is new to the set.
    bool insert(std::uint64_t key) {
        if (key == kEmpty) return !std::exchange(m_hasEmpty, true);
        // At most half full, so that a probe ends soon.
        if ((m_size + 1) * 2 > m_slots.size()) Grow();
        for (std::size_t i = Slot(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == key) return false;
            if (m_slots[i] == kEmpty) {
                m_slots[i] = key;
                ++m_size;
                return true;
            }
        }
    }
    // Keeps the table: the next frame holds about as many.
    void clear() {
        if (m_size) std::fill(m_slots.begin(), m_slots.end(), kEmpty);
        m_size = 0;
        m_hasEmpty = false;
    }
    std::size_t size() const { return m_size + (m_hasEmpty ? 1 : 0); }

private:
    static constexpr std::uint64_t kEmpty = 0;
    // The keys are hashes already, but not every bit of them varies alike.
    std::size_t Slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }
    void Grow() {
        std::vector<std::uint64_t> old(m_slots.empty() ? 64 : m_slots.size() * 2, kEmpty);
        old.swap(m_slots);
        m_size = 0;
        for (std::uint64_t key : old)
            if (key != kEmpty) insert(key);
    }

    std::vector<std::uint64_t> m_slots;  // a power of two of them, kEmpty where free
    std::size_t m_size = 0;              // keys in m_slots
    bool m_hasEmpty = false;             // the key kEmpty, which no slot can hold
};

}  // namespace engine

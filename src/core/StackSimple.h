// A small last-in-first-out stack over a growable array whose storage stays visible
// (`Items`), so that the pushed items can also be read from the bottom up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class StackSimple {
public:
    static constexpr int kDefaultCapacity = 10;

    StackSimple() : StackSimple(kDefaultCapacity) {}
    explicit StackSimple(int capacity) : Items(static_cast<std::size_t>(std::max(1, capacity))) {}

    // Positions 0 to Count() - 1 hold the items in push order; the rest keep old content.
    std::vector<T> Items;

    // An absent item (a null pointer or handle) is ignored.
    void Push(T item) {
        if constexpr (kNullable) {
            if (item == nullptr) return;
        }
        if (m_top >= static_cast<int>(Items.size()) - 1) Items.resize(Items.size() * 2);
        ++m_top;
        Items[static_cast<std::size_t>(m_top)] = std::move(item);
    }

    // The top item, removed; T's default value on an empty stack. The vacated position keeps
    // its content until it is overwritten or cleared.
    T Pop() {
        if (m_top < 0) return T{};
        T& top = Items[static_cast<std::size_t>(m_top)];
        if constexpr (kNullable) {
            if (top == nullptr) return top;
        }
        --m_top;
        return top;
    }

    T Peek() const { return m_top < 0 ? T{} : Items[static_cast<std::size_t>(m_top)]; }
    bool IsEmpty() const { return m_top < 0; }
    int Count() const { return m_top + 1; }
    int Capacity() const { return static_cast<int>(Items.size()); }

    // Every position back to T's default value; the capacity stays.
    void Clear() {
        std::fill(Items.begin(), Items.end(), T{});
        m_top = -1;
    }

private:
    static constexpr bool kNullable = requires(const T& t) { t == nullptr; };

    int m_top = -1;
};

// Uniform random operations over a list, drawn from the engine's shared generator, and a
// separately seeded integer draw.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/runtime/Random.h"

class RandomUtils {
public:
    // One uniformly chosen element; an empty list throws std::out_of_range.
    template <class T>
    static T PickOne(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("RandomUtils::PickOne of an empty list");
        return list[Draw(list.size())];
    }

    // n elements at distinct positions, in draw order. n above the list's size throws
    // std::out_of_range.
    template <class T>
    static std::vector<T> PickMany(const std::vector<T>& list, int n) {
        if (n < 0 || static_cast<std::size_t>(n) > list.size())
            throw std::out_of_range("RandomUtils::PickMany of more elements than the list holds");
        std::vector<T> copy = list;
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            const std::size_t i = Draw(copy.size());
            result.push_back(std::move(copy[i]));
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return result;
    }

    template <class T>
    static std::vector<T> ShuffledCopy(const std::vector<T>& list) {
        return PickMany(list, static_cast<int>(list.size()));
    }

    template <class T>
    static std::vector<T> PickWithReplacement(const std::vector<T>& list, int n) {
        std::vector<T> result;
        for (int k = 0; k < n; ++k) result.push_back(PickOne(list));
        return result;
    }

    // Every element leaves its place: the result is one cycle through all positions (for two
    // elements they always change places).
    template <class T>
    static void ShuffleInPlace(std::vector<T>& list) {
        using std::swap;
        for (std::size_t i = 1; i < list.size(); ++i) swap(list[i], list[Draw(i)]);
    }

    // Integer in [min, max) from a generator of its own, seeded with 164 on first use.
    static int SeededRange(int min, int max);
    // SeededRange's generator starts again from its seed, as in a new process.
    static void ResetSeededRange();

private:
    // Uniform index in [0, size) from the shared generator.
    static std::size_t Draw(std::size_t size) {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(size)));
    }
};

// Array shuffle with a generator of its own, seeded from the clock: the forward Fisher-Yates
// shuffle, every order equally likely.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class Shuffle {
public:
    template <class T>
    static std::vector<T>& ShuffleArray(std::vector<T>& array) {
        const int n = static_cast<int>(array.size());
        for (int b = 0; b < n; ++b) Swap(array, b, RandomRange(b, n));
        return array;
    }

    // min plus a draw below max - min; min when max <= min.
    static int RandomRange(int min, int max);

    template <class T>
    static void Swap(std::vector<T>& array, int i, int j) {
        using std::swap;
        swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
};

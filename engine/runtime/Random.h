// The shared random generator of the engine: one stream for the whole game,
// seedable, and replaceable by a scripted source in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Random {
public:
    // A scripted source returns the next value in [0, 1) for every draw; tests inject one
    // to force boundary draws. nullptr restores the seeded generator.
    using Source = std::function<double()>;

    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max] (both ends reachable).
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();

    static void Seed(std::uint32_t seed);
    static void SetSource(Source source);

private:
    static double Next01();  // [0, 1)
};

}  // namespace engine

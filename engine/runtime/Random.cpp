#include "engine/runtime/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}

Random::Source& ScriptedSource() {
    static Random::Source source;
    return source;
}

}  // namespace

double Random::Next01() {
    if (auto& source = ScriptedSource()) {
        double v = source();
        // A script may hand out exactly 1.0 to probe the top end; keep it inside [0, 1).
        return std::clamp(v, 0.0, std::nextafter(1.0, 0.0));
    }
    return std::generate_canonical<double, 53>(Generator());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::int64_t>(max) - min;
    auto offset = static_cast<std::int64_t>(std::floor(Next01() * static_cast<double>(span)));
    offset = std::min<std::int64_t>(offset, span - 1);
    return static_cast<int>(min + offset);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Scale [0,1) onto [0,1] so that max itself is reachable, as callers expect.
    double t = Next01() / std::nextafter(1.0, 0.0);
    return static_cast<float>(min + (static_cast<double>(max) - min) * std::min(t, 1.0));
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

void Random::SetSource(Source source) { ScriptedSource() = std::move(source); }

}  // namespace engine

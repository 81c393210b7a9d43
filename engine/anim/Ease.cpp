/*
 * Turns linear progress into eased progress and converts curve names to and from `Ease`. Two
 * constant tables hold the curve functions and their names, both indexed by the numeric value of
 * the enum. Evaluate looks up the first, while ParseEase searches the second and ToString reads
 * it.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

using EaseFn = float (*)(float);

// Every Penner curve is start + (end - start) * f(p), so running it from 0 to 1 gives f.
template <typename E>
constexpr EaseFn Curve() {
    return [](float p) { return E::template run<float>(p, 0.0f, 1.0f); };
}

using tweeny::easing;
// The order must match `Ease`, because Evaluate casts the enum value straight to an index: InQuad
// is 4, and entry 4 is quadraticInEasing. A new curve needs the same position in the enum, here
// and in kNames.
constexpr std::array<EaseFn, 31> kCurves = {
    Curve<easing::linearEasing>(),
    Curve<easing::sinusoidalInEasing>(), Curve<easing::sinusoidalOutEasing>(), Curve<easing::sinusoidalInOutEasing>(),
    Curve<easing::quadraticInEasing>(), Curve<easing::quadraticOutEasing>(), Curve<easing::quadraticInOutEasing>(),
    Curve<easing::cubicInEasing>(), Curve<easing::cubicOutEasing>(), Curve<easing::cubicInOutEasing>(),
    Curve<easing::quarticInEasing>(), Curve<easing::quarticOutEasing>(), Curve<easing::quarticInOutEasing>(),
    Curve<easing::quinticInEasing>(), Curve<easing::quinticOutEasing>(), Curve<easing::quinticInOutEasing>(),
    Curve<easing::exponentialInEasing>(), Curve<easing::exponentialOutEasing>(), Curve<easing::exponentialInOutEasing>(),
    Curve<easing::circularInEasing>(), Curve<easing::circularOutEasing>(), Curve<easing::circularInOutEasing>(),
    Curve<easing::backInEasing>(), Curve<easing::backOutEasing>(), Curve<easing::backInOutEasing>(),
    Curve<easing::elasticInEasing>(), Curve<easing::elasticOutEasing>(), Curve<easing::elasticInOutEasing>(),
    Curve<easing::bounceInEasing>(), Curve<easing::bounceOutEasing>(), Curve<easing::bounceInOutEasing>(),
};

// ParseEase casts the index of a match back to `Ease`, so a name out of place would select another
// curve.
constexpr std::array<const char*, 31> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so a char, which may be
        // signed, goes through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

float Evaluate(Ease ease, float p) {
    // The exact ends matter: a finished tween must sit exactly on its end value, and some
    // curves (exponential, elastic) only come close to 0 or 1 at the ends.
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    const auto index = static_cast<std::size_t>(ease);
    // A value outside the enum falls back to linear progress instead of reading past the table.
    return index < kCurves.size() ? kCurves[index](p) : p;
}

// An empty or unknown name matches no entry and gives nullopt, which leaves the fallback to the
// caller.
std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsIgnoringCase(name, kNames[i])) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

const char* ToString(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : "?";
}

}  // namespace engine

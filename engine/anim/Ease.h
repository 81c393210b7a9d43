// Easing curves for tweens and animation keys (Robert Penner's set, as Tweeny ships it).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The curve a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for progress p in [0, 1]; 0 at p = 0 and 1 at p = 1 for every curve
// (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float p);

// "outQuad", "OutQuad", "linear", ... as written in animation files.
std::optional<Ease> ParseEase(std::string_view name);
const char* ToString(Ease ease);

}  // namespace engine

// What a component implements so that tweens and animation clips can drive its colour or fill.
#pragma once

#include "engine/runtime/Math.h"

namespace engine {

// A graphic with a tint (images, texts). Implemented by components; tweens reach it through
// a weak handle to the component, so a destroyed graphic is never touched.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

// A graphic drawn partly, by a fill fraction in [0, 1] (cooldown rings, progress bars).
class IFillTarget {
public:
    virtual ~IFillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine

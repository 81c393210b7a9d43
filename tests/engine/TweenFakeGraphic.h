// A graphic stand-in with a colour and a fill, for tween and animator tests.
#pragma once

#include "engine/anim/TweenTargets.h"
#include "engine/object/Component.h"

class FakeGraphic : public engine::Component, public engine::IColorTarget, public engine::IFillTarget {
public:
    engine::Color color = engine::Color::White();
    float fill = 1.0f;

    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
};

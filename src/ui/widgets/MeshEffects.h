// The game's mesh effects for UI graphics: a colour ramp along the height or width, an
// image whose corners can be moved apart, and a text coloured along the middle of each glyph.
#pragma once

#include <vector>

#include "engine/runtime/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class ComponentDescriptor;
}

// A colour ramp: colour keys and alpha keys, each interpolated linearly between its keys
// and held at its first and last key outside them (so t below 0 or above 1 takes the end
// colours). Without keys it is opaque white.
struct Gradient {
    struct ColorKey {
        engine::Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    engine::Color Evaluate(float t) const;
};
// JSON: {"colorKeys": [{"color": "#RRGGBB", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
void from_json(const nlohmann::json& j, Gradient& g);

// Colours the graphic's vertices by the ramp at t = 0 at the bottom (left) edge and 1 at the
// top (right) edge, minus Offset. A graphic with no extent along the axis takes the ramp
// at -Offset.
class UIGradient : public engine::BaseMeshEffect {
public:
    enum class Type : int {
        Vertical = 0,
        Horizontal = 1,
    };

    Type GradientType = Type::Vertical;
    float Offset = 0.0f;
    Gradient gradient;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    static void Describe(engine::ComponentDescriptor& d);

private:
    std::vector<engine::UIVertex> vertexList;  // reused at every rebuild
};

// An image whose vertices are moved by four offsets: vertex 0 by the left-bottom one, 1 by
// left-top, 2 by right-top and every other by right-bottom (a plain quad's corners by the
// offsets of their names). Setting an offset rebuilds the image.
class UISkewImage : public engine::Image {
public:
    engine::Vec2 OffsetLeftButtom() const { return offsetLeftButtom; }
    engine::Vec2 OffsetRightButtom() const { return offsetRightButtom; }
    engine::Vec2 OffsetLeftTop() const { return offsetLeftTop; }
    engine::Vec2 OffsetRightTop() const { return offsetRightTop; }
    void SetOffsetLeftButtom(engine::Vec2 v);
    void SetOffsetRightButtom(engine::Vec2 v);
    void SetOffsetLeftTop(engine::Vec2 v);
    void SetOffsetRightTop(engine::Vec2 v);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    engine::Vec2 offsetLeftButtom{};
    engine::Vec2 offsetRightButtom{};
    engine::Vec2 offsetLeftTop{};
    engine::Vec2 offsetRightTop{};
};

// Splits every glyph quad (corners A, B, C, D) at its middle with two new vertices between B
// and C and between A and D in `color`, so each glyph blends from its own top colour to
// `color` and on to its own bottom colour. A mesh that is not made of whole quads is left
// as it is.
class TextColorExt : public engine::BaseMeshEffect {
public:
    engine::Color color = engine::Color::White();
    bool isMid = true;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    static void Describe(engine::ComponentDescriptor& d);
};

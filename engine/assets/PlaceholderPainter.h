// PlaceholderPainter: the anti-aliased shapes and outlined text the stand-in pictures are
// drawn with, blended into a texture's straight-alpha pixels.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// A shape's pixel is covered by clamp(0.5 − d, 0, 1) of its colour, d being the signed
// distance of the pixel's centre to the shape's outline. Pictures are drawn again at every
// size a screen shows them, on the frame that first shows them, so a fill works out that
// distance only where a row crosses the outline: a row's fully covered run is one span of one
// colour. The pixels come out the same as blending every pixel at its own coverage.
class PlaceholderPainter {
public:
    explicit PlaceholderPainter(Texture& t) : m_t(t) {}

    // Lays `c` over the pixel at `coverage` (straight alpha; outside the texture, nothing).
    void Blend(int x, int y, Color c, float coverage);

    // Signed distance of (px, py) to a rounded rectangle; negative inside.
    static float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r);

    // The corner radius is held to half the shorter side. `colorOfRow`: a colour for each row
    // (a gradient down the picture).
    void FillRoundRect(float x, float y, float w, float h, float r, Color c);
    void FillRoundRect(float x, float y, float w, float h, float r, const std::function<Color(int y)>& colorOfRow);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    void FillRect(int x, int y, int w, int h, Color c);
    // Takes a rounded rectangle out of what is drawn (alpha × (1 − coverage)); the radius as
    // given, not held to the sides.
    void EraseRoundRect(float x, float y, float w, float h, float r);

    // Text centred on (cx, cy), with a dark outline for readability on any colour; shrunk to
    // `maxWidth` when wider (0: any width).
    void DrawText(const std::string& utf8, float cx, float cy, int size, Color color, Color outline, float maxWidth);

private:
    // Blends `c` at full coverage over the pixels x0..x1 of row y (inside the texture).
    void BlendRun(int x0, int x1, int y, Color c);

    Texture& m_t;
    // A shape stamps long runs of one colour over runs of one colour: the pixel the last stamp
    // made answers the next one alike (the blend is a function of the stamp and the pixel under it).
    struct LastStamp {
        bool made = false;
        Color stamp;
        Pixel under = 0;
        Pixel out = 0;
    } m_last;
};

}  // namespace engine

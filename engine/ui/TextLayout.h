// TextLayout: rich-text parsing and line layout of a UI text: which glyph goes where, in
// which colour, and how large the whole text is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Math.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct StyledChar {
    char32_t codepoint;
    Color color;
};

// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> and a few colour names ("red", "white"...)
// open a span closed by </color>; spans nest. <b>, <i> and <size=N> are accepted and
// dropped. A tag that does not parse stays in the text as written.
std::vector<StyledChar> ParseRichText(std::string_view text, bool richText, Color baseColor);
// The text as shown: tags removed.
std::string StripRichText(std::string_view text);

struct TextSettings {
    int fontSize = 28;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    float pixelsPerUnit = 1.0f;  // the canvas scale: glyphs are drawn at screen resolution
};

struct LaidGlyph {
    Rect quad;  // local units
    Rect atlasCell;  // atlas pixels (x, y from the top)
    Color32 color;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    Font* font = nullptr;  // the size actually used (best fit may pick a smaller one)
    int fontSize = 0;
    float width = 0.0f;   // widest line, units
    float height = 0.0f;  // all lines, units
    int lineCount = 0;
};

// Lays the characters out in `rect` (local units). Wrapping uses rect.width unless
// `wrapWidth` overrides it (<= 0: no wrapping).
TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, const TextSettings& settings, Rect rect,
                            float wrapWidth);
// The largest size in [minSize, maxSize] whose layout fits the rect.
int BestFitSize(const std::vector<StyledChar>& chars, TextSettings settings, Rect rect, int minSize, int maxSize);

}  // namespace engine

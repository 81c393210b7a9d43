/*
 * Turns a string and its style settings into one textured quad per visible glyph. OnPopulateMesh
 * calls Layout(), which combines Settings() with the parsed characters from Chars(), lets best fit
 * replace the size, and keeps the result in m_layout. Layout() also notes the atlas generation and
 * canvas scale it worked with, and MeshStale() compares them with the current ones. The preferred
 * sizes run layouts of their own and leave m_layout untouched.
 */
#include "engine/ui/Text.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/UiJson.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Text::Describe(ComponentDescriptor& d) {
    Graphic::Describe(d);
    d.Field("text", &Text::m_text)
        .Field("fontSize", &Text::m_fontSize)
        .Field("bold", &Text::m_bold)
        .Custom("alignment",
                [](Component& c, const nlohmann::json& j) {
                    // The names stand in the order of TextAnchor, because the index is cast
                    // straight to the enum: "MiddleCenter" is the fifth name here and has the
                    // value 4 there.
                    const int v = ReadEnumIndex(j, {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
                    static_cast<Text&>(c).m_alignment = static_cast<TextAnchor>(v);
                },
                [](Component& to, const Component& from) { static_cast<Text&>(to).m_alignment = static_cast<const Text&>(from).m_alignment; })
        .Custom("horizontalOverflow",
                [](Component& c, const nlohmann::json& j) {
                    // Accepts the enum as a number or a name. Only 1 or "Overflow" selects
                    // overflow, another number or string means Wrap, and a value that is neither
                    // makes get<std::string>() throw.
                    const bool overflow = j.is_number() ? j.get<int>() == 1 : j.get<std::string>() == "Overflow";
                    static_cast<Text&>(c).m_hwrap = overflow ? HorizontalWrapMode::Overflow : HorizontalWrapMode::Wrap;
                },
                [](Component& to, const Component& from) { static_cast<Text&>(to).m_hwrap = static_cast<const Text&>(from).m_hwrap; })
        .Custom("verticalOverflow",
                [](Component& c, const nlohmann::json& j) {
                    // Read like horizontalOverflow, but the fallback is Truncate.
                    const bool overflow = j.is_number() ? j.get<int>() == 1 : j.get<std::string>() == "Overflow";
                    static_cast<Text&>(c).m_vwrap = overflow ? VerticalWrapMode::Overflow : VerticalWrapMode::Truncate;
                },
                [](Component& to, const Component& from) { static_cast<Text&>(to).m_vwrap = static_cast<const Text&>(from).m_vwrap; })
        .Field("supportRichText", &Text::m_richText)
        .Field("lineSpacing", &Text::m_lineSpacing)
        .Field("resizeTextForBestFit", &Text::m_bestFit)
        .Field("resizeTextMinSize", &Text::m_minSize)
        .Field("resizeTextMaxSize", &Text::m_maxSize);
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    // Chars() cannot notice a new string by itself, so the parsed characters are marked stale
    // before the next layout asks for them.
    m_charsDirty = true;
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    SetAllDirty();
}

float Text::PixelsPerUnit() const {
    // Glyphs are drawn at the size they take on screen, so that scaled canvases stay sharp.
    if (const Canvas* c = canvas()) {
        // The scale comes from the root canvas, so text on a nested canvas follows the root's
        // factor. The cast is there because rootCanvas() is called on a non-const Canvas.
        const Canvas* root = const_cast<Canvas*>(c)->rootCanvas();
        return root->scaleFactor();
    }
    return 1.0f;
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = m_fontSize;
    s.bold = m_bold;
    s.alignment = m_alignment;
    s.horizontalOverflow = m_hwrap;
    s.verticalOverflow = m_vwrap;
    s.lineSpacing = m_lineSpacing;
    s.pixelsPerUnit = PixelsPerUnit();
    return s;
}

const std::vector<StyledChar>& Text::Chars() const {
    // The base colour is baked into each parsed character outside a colour span, so a changed
    // colour() needs a new parse just as a changed text does.
    if (m_charsDirty || !(m_charsColor == color())) {
        m_chars = ParseRichText(m_text, m_richText, color());
        m_charsColor = color();
        m_charsDirty = false;
    }
    return m_chars;
}

const TextLayoutResult& Text::Layout() {
    TextSettings s = Settings();
    const Rect r = localRect();
    // Best fit changes only the local settings. m_fontSize keeps the configured size, and the
    // fitted one is reported through m_layout.fontSize.
    if (m_bestFit) s.fontSize = BestFitSize(Chars(), s, r, m_minSize, m_maxSize);
    // A wrap width of 0 stands for the width of the rect; a negative one would turn wrapping off.
    m_layout = LayoutText(Chars(), s, r, 0.0f);
    m_layoutPixelsPerUnit = s.pixelsPerUnit;
    if (m_layout.font) m_atlasGeneration = m_layout.font->atlasGeneration();
    return m_layout;
}

bool Text::MeshStale() const {
    // The texture coordinates in the mesh come from glyph cells of the noted atlas generation, so
    // they can't be relied on once the font reports another one.
    if (m_layout.font && m_layout.font->atlasGeneration() != m_atlasGeneration) return true;
    // Glyphs are rasterised for one canvas scale; a different scale needs another pixel size and
    // so a new layout.
    return PixelsPerUnit() != m_layoutPixelsPerUnit;
}

void Text::OnEnable() {
    m_charsDirty = true;
    Graphic::OnEnable();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const TextLayoutResult& layout = Layout();
    if (!layout.font) return;
    // Cells are in atlas pixels, and dividing by the atlas size gives texture coordinates: a cell
    // at x 64 in an atlas 256 wide starts at u 0.25.
    const float aw = static_cast<float>(layout.font->atlas()->width());
    const float ah = static_cast<float>(layout.font->atlas()->height());
    for (const LaidGlyph& g : layout.glyphs) {
        const Rect q = g.quad;
        const float u0 = g.atlasCell.x / aw, v0 = g.atlasCell.y / ah;
        const float u1 = (g.atlasCell.x + g.atlasCell.width) / aw, v1 = (g.atlasCell.y + g.atlasCell.height) / ah;
        // The rect's y grows upwards while the atlas counts y from the top, so the upper corners,
        // at q.y + q.height, take v0 and the lower ones v1.
        vh.AddQuad({{q.x, q.y + q.height}, g.color, {u0, v0}}, {{q.x + q.width, q.y + q.height}, g.color, {u1, v0}},
                   {{q.x + q.width, q.y}, g.color, {u1, v1}}, {{q.x, q.y}, g.color, {u0, v1}});
    }
}

std::shared_ptr<const Texture> Text::mainTexture() const {
    // Until a layout has set a font, one is looked up from the configured size, rounded to whole
    // pixels: 14 at a scale of 1.25 is 17.5 and gives 18.
    if (m_layout.font) return m_layout.font->atlas();
    const Font* f = Font::Get(std::max(1, static_cast<int>(m_fontSize * PixelsPerUnit() + 0.5f)), m_bold);
    return f ? f->atlas() : nullptr;
}

int Text::cachedFontSize() {
    // m_layout is filled when OnPopulateMesh runs, so the mesh is asked for before the result is
    // read.
    mesh();
    return m_layout.fontSize;
}

int Text::lineCount() {
    mesh();
    return m_layout.lineCount;
}

float Text::preferredWidth() const {
    TextSettings s = Settings();
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // With -1 nothing wraps and only newlines in the text end a line, so the width does not depend
    // on the current rect.
    return LayoutText(Chars(), s, localRect(), -1.0f).width;
}

float Text::preferredHeight() const {
    TextSettings s = Settings();
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // With wrapping on, the height depends on the rect's present width, so the width has to be
    // settled before this is asked. Best fit plays no part: m_fontSize is used as it is.
    return LayoutText(Chars(), s, localRect(), 0.0f).height;
}

}  // namespace engine

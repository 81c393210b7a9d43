// Text: a UI label drawn with the game's font: size, colour, alignment, wrapping, rich-text
// colour spans, preferred size for layouts, and best fit.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiInterfaces.h"

namespace engine {

// The mesh is one quad per visible glyph (corners top-left, top-right, bottom-right,
// bottom-left), so mesh effects can work glyph by glyph.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    bool bold() const { return m_bold; }
    void SetBold(bool b) { m_bold = b; SetAllDirty(); }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; SetVerticesDirty(); }
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool v) { m_richText = v; SetAllDirty(); }
    HorizontalWrapMode horizontalOverflow() const { return m_hwrap; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_hwrap = m; SetAllDirty(); }
    VerticalWrapMode verticalOverflow() const { return m_vwrap; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_vwrap = m; SetAllDirty(); }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; SetAllDirty(); }
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool v) { m_bestFit = v; SetAllDirty(); }
    int resizeTextMinSize() const { return m_minSize; }
    int resizeTextMaxSize() const { return m_maxSize; }
    void SetResizeTextMinSize(int v) { m_minSize = v; SetAllDirty(); }
    void SetResizeTextMaxSize(int v) { m_maxSize = v; SetAllDirty(); }

    // The size used in the last layout (differs from fontSize with best fit).
    int cachedFontSize();
    int lineCount();

    // Width of the longest line without wrapping, and height when wrapped to the current
    // width; rich-text tags take no room.
    float preferredWidth() const override;
    float preferredHeight() const override;

    std::shared_ptr<const Texture> mainTexture() const override;

    static void Describe(ComponentDescriptor& d);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool MeshStale() const override;
    void OnEnable() override;

private:
    TextSettings Settings() const;
    float PixelsPerUnit() const;
    const std::vector<StyledChar>& Chars() const;
    const TextLayoutResult& Layout();

    std::string m_text;
    int m_fontSize = 28;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    HorizontalWrapMode m_hwrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_vwrap = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;

    // caches
    mutable std::vector<StyledChar> m_chars;
    mutable bool m_charsDirty = true;
    mutable Color m_charsColor;
    TextLayoutResult m_layout;
    std::uint32_t m_atlasGeneration = 0;
    float m_layoutPixelsPerUnit = 1.0f;
};

}  // namespace engine

/*
 * Parses rich text into coloured characters and arranges them as glyph quads inside a rect.
 * ParseRichText decodes the UTF-8, lets MatchTag recognise tags, and gives each remaining
 * character the colour of its innermost span. LayoutText takes that array, splits it into lines,
 * and places the lines by alignment. It measures in whole font pixels and divides by pixelsPerUnit
 * to return local units. BestFitSize repeats LayoutText at different sizes until the search
 * closes.
 */
#include "engine/ui/TextLayout.h"
#include "engine/crypto/Utf8.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "engine/assets/JsonMath.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

bool NamedColor(std::string_view name, Color& out) {
    // std::less<> lets find() take the string_view without building a std::string. Names match
    // exactly, so "Red" is not found, and `out` is then left unchanged.
    static const std::map<std::string, Color, std::less<>> names{
        {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Tries a tag at text[i] == '<'. Returns its length (0: not a tag) and what it does.
enum class TagKind { None, ColorOpen, ColorClose, Ignored };
std::size_t MatchTag(const std::u32string& t, std::size_t i, TagKind& kind, Color& color) {
    // The body runs to the next '>', whatever lies between. In "a < b <b>" the first '<' gets the
    // body " b <b", which matches no tag, so that '<' stays as text and the later <b> is still
    // recognised.
    const std::size_t close = t.find(U'>', i);
    if (close == std::u32string::npos) return 0;
    std::string body;
    for (std::size_t k = i + 1; k < close; ++k) {
        // The tags known here are plain ASCII, and a larger code point would be cut short by the
        // cast to char.
        if (t[k] >= 0x80) return 0;
        body += static_cast<char>(t[k]);
    }
    auto value = [&](std::string_view prefix) -> std::string_view {
        std::string_view v(body);
        v.remove_prefix(prefix.size());
        // Removes one pair of matching quotes, so color="red" and color=red are the same. The
        // length check keeps a lone quote from counting as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        return v;
    };
    const std::size_t len = close - i + 1;
    if (body.rfind("color=", 0) == 0) {
        std::string_view v = value("color=");
        if (!v.empty() && v.front() == '#') {
            // With the '#', six hex digits make 7 characters and eight make 9; other lengths leave
            // the tag in the text.
            if ((v.size() == 7 || v.size() == 9) && ParseHexColor(v, color)) {
                kind = TagKind::ColorOpen;
                return len;
            }
            return 0;
        }
        if (NamedColor(v, color)) {
            kind = TagKind::ColorOpen;
            return len;
        }
        return 0;
    }
    if (body == "/color") {
        kind = TagKind::ColorClose;
        return len;
    }
    // The size must have at least one digit: all_of is true for an empty range, so without the
    // length check "size=" would pass as well.
    if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size" ||
        (body.rfind("size=", 0) == 0 && body.size() > 5 && std::all_of(body.begin() + 5, body.end(), [](char c) { return c >= '0' && c <= '9'; }))) {
        kind = TagKind::Ignored;
        return len;
    }
    return 0;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The no-break space U+00A0 is not in this list, so it neither allows a break nor is trimmed at
// the end of a line.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Punctuation that closes stays on the line of what it closes, punctuation that opens on the
// line of what it opens: a line never starts with "。" or ends with "（".
bool NeverStartsALine(char32_t c) {
    return std::u32string_view(U"。，、．！？：；）」』】〉》〕…—％‰”’!),.:;?]}").find(c) != std::u32string_view::npos;
}
bool NeverEndsALine(char32_t c) { return std::u32string_view(U"（「『【〈《〔“‘([{").find(c) != std::u32string_view::npos; }

// Whether a line may break between the characters a and b.
bool BreakBetween(char32_t a, char32_t b) {
    // The punctuation rules come first and outweigh the others: a CJK character followed by "。"
    // stays together, although a break beside CJK is otherwise allowed. Between two Latin letters
    // there is no break.
    if (NeverStartsALine(b) || NeverEndsALine(a)) return false;
    return IsSpace(a) || IsCjk(a) || IsCjk(b);
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, bool richText, Color baseColor) {
    const std::u32string t = Utf8::Decode(text);
    std::vector<StyledChar> out;
    out.reserve(t.size());
    std::vector<Color> stack;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (richText && t[i] == U'<') {
            TagKind kind = TagKind::None;
            Color c;
            if (const std::size_t len = MatchTag(t, i, kind, c)) {
                // Open spans form a stack, so a closing tag brings back the colour around it. A
                // closing tag with nothing open is still removed from the text but changes
                // nothing.
                if (kind == TagKind::ColorOpen) stack.push_back(c);
                else if (kind == TagKind::ColorClose && !stack.empty()) stack.pop_back();
                // The loop's own ++i supplies the last step: for <b> the length is 3, i moves by 2
                // here and lands just past the '>'.
                i += len - 1;
                continue;
            }
        }
        // Dropping '\r' leaves "\r\n" as a single line break.
        if (t[i] == U'\r') continue;
        out.push_back({t[i], stack.empty() ? baseColor : stack.back()});
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    std::u32string out;
    // The base colour has no effect on the result, as only the code points are kept.
    for (const StyledChar& c : ParseRichText(text, true, Color::White())) out.push_back(c.codepoint);
    return Utf8::Encode(out);
}

TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, const TextSettings& s, Rect rect, float wrapWidth) {
    TextLayoutResult result;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
    // The font is chosen by whole screen pixels, at least 1: size 28 at a scale of 1.5 asks for
    // 42.
    const int px = std::max(1, static_cast<int>(std::lround(s.fontSize * ppu)));
    Font* font = Font::Get(px, s.bold);
    result.font = font;
    result.fontSize = s.fontSize;
    // Without a font or characters the result has no glyphs, no lines and zero size.
    if (!font || chars.empty()) return result;

    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    // A positive wrapWidth replaces the rect's width, 0 keeps it and a negative one turns wrapping
    // off. The limit is in pixels, so 100 units at a scale of 2 give 200, and a limit of 0 means
    // no limit.
    const float limitPx = wrap ? (wrapWidth > 0 ? wrapWidth : (wrapWidth < 0 ? 0.0f : rect.width)) * ppu : 0.0f;

    struct Line {
        std::size_t begin, end;  // [begin, end)
        int width;               // pixels, trailing blanks excluded
    };
    std::vector<Line> lines;
    std::vector<int> adv(chars.size());
    // A newline only ends a line, so it gets no advance and the font is not asked for a glyph.
    for (std::size_t i = 0; i < chars.size(); ++i) adv[i] = chars[i].codepoint == U'\n' ? 0 : font->GetGlyph(chars[i].codepoint).advance;
    // Blanks at the end do not count, so centred and right-aligned lines are placed by their
    // visible part.
    auto widthOf = [&](std::size_t b, std::size_t e) {
        while (e > b && IsSpace(chars[e - 1].codepoint)) --e;
        int w = 0;
        for (std::size_t k = b; k < e; ++k) w += adv[k];
        return w;
    };

    std::size_t start = 0;
    int width = 0;
    std::ptrdiff_t lastBreak = -1;  // a break is allowed after this index
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].codepoint;
        if (cp == U'\n') {
            lines.push_back({start, i, widthOf(start, i)});
            start = i + 1;
            width = 0;
            lastBreak = -1;
            continue;
        }
        if (i > start) {
            const char32_t prev = chars[i - 1].codepoint;
            if (BreakBetween(prev, cp)) lastBreak = static_cast<std::ptrdiff_t>(i - 1);
        }
        // A blank may hang over the limit instead of starting a new line. Requiring i > start
        // leaves at least one character on each wrapped line, so the loop advances even when a
        // single glyph is wider than the limit.
        if (limitPx > 0 && i > start && !IsSpace(cp) && width + adv[i] > limitPx) {
            std::size_t cut = (lastBreak >= static_cast<std::ptrdiff_t>(start)) ? static_cast<std::size_t>(lastBreak) + 1 : i;
            lines.push_back({start, cut, widthOf(start, cut)});
            start = cut;
            while (start < i && IsSpace(chars[start].codepoint)) ++start;
            // The characters between the cut and i have moved to the new line, so its width is
            // summed again before the current one is added.
            width = 0;
            for (std::size_t k = start; k < i; ++k) width += adv[k];
            lastBreak = -1;
            for (std::size_t k = start + 1; k <= i; ++k) {
                const char32_t a = chars[k - 1].codepoint, b = chars[k].codepoint;
                if (BreakBetween(a, b)) lastBreak = static_cast<std::ptrdiff_t>(k - 1);
            }
        }
        width += adv[i];
    }
    // The rest is always added, even when empty: "a\n" counts as two lines.
    lines.push_back({start, chars.size(), widthOf(start, chars.size())});

    const float lineH = font->lineSkip() * s.lineSpacing / ppu;
    std::size_t shown = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate && lineH > 0) {
        // At least the first line, even in a rect too low for it: a text that silently
        // vanishes is worse than one that overhangs a little.
        const auto fit = static_cast<std::size_t>(std::floor((rect.height + 0.5f) / lineH));
        shown = std::clamp<std::size_t>(fit, 1, lines.size());
    }
    int widest = 0;
    // Width, height and line count cover all lines, also those cut off by Truncate, so callers can
    // measure the whole text.
    for (std::size_t l = 0; l < lines.size(); ++l) widest = std::max(widest, lines[l].width);
    result.width = widest / ppu;
    result.height = lines.size() * lineH;
    result.lineCount = static_cast<int>(lines.size());

    // TextAnchor runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives hf 1.0
    // (right) and 5 / 3 = 1 gives vf 0.5 (middle).
    const int a = static_cast<int>(s.alignment);
    const float hf = (a % 3) * 0.5f;
    const float vf = (a / 3) * 0.5f;
    const float blockH = shown * lineH;
    // y grows upwards and the lines go down from here. vf 0 puts the block at the rect's upper
    // edge, vf 1 gives rect.y + blockH, so that the block ends at the lower edge.
    const float top = rect.y + rect.height - (rect.height - blockH) * vf;
    result.glyphs.reserve(chars.size());
    for (std::size_t l = 0; l < shown; ++l) {
        const Line& line = lines[l];
        const float lineX = rect.x + (rect.width - line.width / ppu) * hf;
        const float lineTop = top - l * lineH;
        int pen = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Glyph& g = font->GetGlyph(chars[k].codepoint);
            // Glyphs without a bitmap, such as blanks, get no quad, but the pen still moves on
            // below.
            if (g.width > 0 && g.height > 0) {
                // Positions snap to whole pixels and go back to units: 10.3 at a scale of 2 is
                // 20.6, rounds to 21 and becomes 10.5.
                const float x = std::round((lineX * ppu) + pen) / ppu;
                const float y = std::round(lineTop * ppu) / ppu;
                result.glyphs.push_back({{x, y - g.height / ppu, g.width / ppu, g.height / ppu},
                                         {float(g.x), float(g.y), float(g.width), float(g.height)},
                                         ToColor32(chars[k].color)});
            }
            pen += adv[k];
        }
    }
    return result;
}

int BestFitSize(const std::vector<StyledChar>& chars, TextSettings s, Rect rect, int minSize, int maxSize) {
    if (maxSize < minSize) std::swap(maxSize, minSize);
    // `best` starts at the smallest size, which is therefore returned when nothing fits, even
    // though the text then overflows.
    int lo = std::max(1, minSize), hi = std::max(1, maxSize), best = lo;
    while (lo <= hi) {
        // Binary search: from 10 to 40 the first try is 25; if it fits, 26 to 40 is searched next,
        // otherwise 10 to 24. This relies on smaller sizes fitting wherever a larger one does.
        const int mid = (lo + hi) / 2;
        s.fontSize = mid;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        const TextLayoutResult r = LayoutText(chars, s, rect, 0.0f);
        // The small margin absorbs float rounding, so a text exactly as large as the rect still
        // fits.
        const bool fits = r.height <= rect.height + 0.01f && r.width <= rect.width + 0.01f;
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine

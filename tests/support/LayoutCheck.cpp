#include "support/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    void Add(Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    static Box Start(Vec2 p) { return {p.x, p.y, p.x, p.y}; }
};

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// a lies inside b, edges straying at most `tol`.
bool Inside(const Box& a, const Box& b, float tol) {
    return a.x0 >= b.x0 - tol && a.y0 >= b.y0 - tol && a.x1 <= b.x1 + tol && a.y1 <= b.y1 + tol;
}

// One draw command with where it came from.
struct Item {
    const Graphic* graphic = nullptr;  // nullptr: the notch
    const GameObject* object = nullptr;
    bool text = false;
    bool inRoot = false;
    std::uint32_t firstIndex = 0, indexCount = 0;
    const Texture* texture = nullptr;
    Box bounds;                // drawn, clipped
    Box raw;                   // drawn, before any clip
    std::vector<Box> glyphs;   // texts: each glyph quad, clipped (effect copies included)
    std::vector<Box> rawGlyphs;  // texts: their own glyph quads, before any clip
    std::vector<Color> glyphColors;
    bool effectBacked = false;  // a text drawn over its own outline or shadow
    bool shadow = false;        // a text that is another's drop shadow
    Color effectColor;
};

constexpr std::string_view kCloseSprite = "ui/button/close";
constexpr std::string_view kVideoMarkSprite = "ui/icon/video";
constexpr std::string_view kRoundButtonSprites = "ui/button/round/";

// At most `chars` characters of a text, cut between characters (never inside one).
std::string Quote(const std::string& text, std::size_t chars = 40) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < chars; ++n) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        at = std::min(text.size(), at + length);
    }
    return "\"" + text.substr(0, at) + (at < text.size() ? "…" : "") + "\"";
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
double Luminance(const Color& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(const Color& a, const Color& b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

Color Over(const Color& below, const Color& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {below.r * (1 - a) + c.r * a, below.g * (1 - a) + c.g * a, below.b * (1 - a) + c.b * a, 1.0f};
}

class Checker {
public:
    Checker(const GameObject& root, const LayoutCheckOptions& options) : m_root(root), m_options(options) {}

    std::vector<LayoutFinding> Run() {
        // A screen made this frame settles over its first draw (texts laid out then add their
        // glyphs to the atlas and layouts rebuild), and a player sees the settled frame: the
        // check reads the second of two draws.
        std::vector<const Graphic*> sources;
        for (int draw = 0; draw < 2; ++draw) {
            UiSystem::UpdateNow();
            UiRenderer::BuildDrawList(m_list, &sources);
        }
        m_screen = Screen::size();
        Collect(sources);
        MarkShadows();
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].inRoot && m_items[i].text && !m_items[i].shadow) CheckText(i);
        for (const Item& item : m_items)
            if (item.inRoot && item.text && !item.shadow) CheckTextBox(item);
        CheckPictures();
        CheckStandIns();
        CheckPills();
        CheckButtons();
        CheckControls();
        CheckTapTakers();
        CheckEmptyDialog();
        CheckControlStyles();
        CheckSwitches();
        CheckShapes();
        CheckLists();
        CheckOverlaps();
        return std::move(m_findings);
    }

private:
    void Collect(const std::vector<const Graphic*>& sources) {
        for (std::size_t c = 0; c < m_list.commands.size(); ++c) {
            const DrawCommand& cmd = m_list.commands[c];
            Item item;
            item.graphic = sources[c];
            item.object = item.graphic ? item.graphic->gameObject() : nullptr;
            item.text = dynamic_cast<const Text*>(item.graphic) != nullptr;
            item.inRoot = item.object && item.object->IsChildOf(&m_root);
            item.firstIndex = cmd.firstIndex;
            item.indexCount = cmd.indexCount;
            item.texture = cmd.texture.get();
            const Box clip = cmd.clipped ? Box{cmd.clip.x, cmd.clip.y, cmd.clip.x + cmd.clip.width, cmd.clip.y + cmd.clip.height}
                                         : Box{-1e9f, -1e9f, 1e9f, 1e9f};
            bool first = true;
            for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
                const Vec2 p = m_list.vertices[m_list.indices[cmd.firstIndex + i]].position;
                if (first) item.bounds = Box::Start(p), first = false;
                else item.bounds.Add(p);
            }
            item.raw = item.bounds;
            item.bounds = Intersect(item.bounds, clip);
            if (item.text) {
                const auto* text = static_cast<const Text*>(item.graphic);
                if (text->text().empty()) continue;
                // Outlines and shadows draw copies of the glyphs first; the text's own glyphs
                // are the last quads. Glyph quads: four vertices each, indexed (0,1,2)(2,3,0).
                std::uint32_t copies = 1;
                for (const Shadow* effect : item.object->GetComponents<Shadow>())
                    if (effect->isActiveAndEnabled()) {
                        copies += dynamic_cast<const Outline*>(effect) ? 4 : 1;
                        if (effect->effectColor().a >= 0.5f) {
                            item.effectBacked = true;
                            item.effectColor = effect->effectColor();
                        }
                    }
                const std::uint32_t quads = cmd.indexCount / 6;
                for (std::uint32_t q = (quads - quads / copies) * 6; q + 6 <= cmd.indexCount; q += 6) {
                    const std::uint32_t v0 = m_list.indices[cmd.firstIndex + q];
                    Box g = Box::Start(m_list.vertices[v0].position);
                    for (std::uint32_t k = 1; k < 4; ++k) g.Add(m_list.vertices[v0 + k].position);
                    const Color color = ToColorF(m_list.vertices[v0].color);
                    if (color.a < 0.05f) continue;
                    item.rawGlyphs.push_back(g);
                    g = Intersect(g, clip);
                    if (g.Empty()) continue;
                    item.glyphs.push_back(g);
                    item.glyphColors.push_back(color);
                }
                if (item.glyphs.empty()) continue;
                item.bounds = item.glyphs.front();
                for (const Box& g : item.glyphs) item.bounds = Union(item.bounds, g);
            }
            if (item.bounds.Empty()) continue;
            m_itemOf[item.graphic] = m_items.size();
            m_items.push_back(std::move(item));
        }
    }

    // A text drawn again a few pixels off under itself, the same string in another colour, is
    // that text's drop shadow: it backs the text instead of being read on its own.
    void MarkShadows() {
        for (std::size_t a = 0; a < m_items.size(); ++a) {
            Item& below = m_items[a];
            if (!below.text || !below.inRoot) continue;
            for (std::size_t b = a + 1; b < m_items.size(); ++b) {
                Item& above = m_items[b];
                if (!above.text || !above.inRoot || above.glyphs.size() != below.glyphs.size()) continue;
                if (static_cast<const Text*>(above.graphic)->text() != static_cast<const Text*>(below.graphic)->text()) continue;
                const float dx = std::fabs(above.bounds.x0 - below.bounds.x0), dy = std::fabs(above.bounds.y1 - below.bounds.y1);
                if (dx > 4.0f || dy > 4.0f) continue;
                below.shadow = true;
                if (!above.effectBacked && !below.glyphColors.empty()) {
                    above.effectBacked = true;
                    above.effectColor = below.glyphColors.front();
                }
                break;
            }
        }
    }

    // The colour item `i` draws at screen point p (alpha 0 where it draws nothing).
    Color ColorAt(const Item& item, Vec2 p) const {
        if (p.x < item.bounds.x0 || p.x > item.bounds.x1 || p.y < item.bounds.y0 || p.y > item.bounds.y1) return Color::Clear();
        for (std::uint32_t t = 0; t + 3 <= item.indexCount; t += 3) {
            const DrawVertex& a = m_list.vertices[m_list.indices[item.firstIndex + t]];
            const DrawVertex& b = m_list.vertices[m_list.indices[item.firstIndex + t + 1]];
            const DrawVertex& c = m_list.vertices[m_list.indices[item.firstIndex + t + 2]];
            const float d = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                            (c.position.x - b.position.x) * (a.position.y - c.position.y);
            if (std::fabs(d) < 1e-6f) continue;
            const float wa = ((b.position.y - c.position.y) * (p.x - c.position.x) + (c.position.x - b.position.x) * (p.y - c.position.y)) / d;
            const float wb = ((c.position.y - a.position.y) * (p.x - c.position.x) + (a.position.x - c.position.x) * (p.y - c.position.y)) / d;
            const float wc = 1.0f - wa - wb;
            if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
            const Color ca = ToColorF(a.color), cb = ToColorF(b.color), cc = ToColorF(c.color);
            Color out{ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc, ca.b * wa + cb.b * wb + cc.b * wc,
                      ca.a * wa + cb.a * wb + cc.a * wc};
            if (item.texture && item.texture->width() > 0 && item.texture->height() > 0) {
                const float u = a.uv.x * wa + b.uv.x * wb + c.uv.x * wc;
                const float v = a.uv.y * wa + b.uv.y * wb + c.uv.y * wc;
                const int x = std::clamp(static_cast<int>(u * item.texture->width()), 0, item.texture->width() - 1);
                const int y = std::clamp(static_cast<int>(v * item.texture->height()), 0, item.texture->height() - 1);
                const Color tex = ToColor(item.texture->At(x, y));
                out = {out.r * tex.r, out.g * tex.g, out.b * tex.b, out.a * tex.a};
            }
            return out;
        }
        return Color::Clear();
    }

    // What is drawn at p before item `upTo` (pictures only: texts behind a text are its
    // own concern, reported as an overlap).
    Color BackgroundAt(std::size_t upTo, Vec2 p) const {
        Color bg = m_list.clearColor;
        bg.a = 1.0f;
        for (std::size_t i = 0; i < upTo; ++i)
            if (!m_items[i].text && m_items[i].graphic) bg = Over(bg, ColorAt(m_items[i], p));
        return bg;
    }

    std::string PathOf(const GameObject* o) const {
        if (!o) return "(notch)";
        std::string path;
        for (const GameObject* p = o; p && p != &m_root; p = p->parent()) path = p->name() + (path.empty() ? "" : "/" + path);
        return path.empty() ? m_root.name() : path;
    }

    std::string BoxText(const Box& b) const {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", b.x0, m_screen.y - b.y1, b.Width(), b.Height());
        return buf;
    }

    void Report(std::string kind, const GameObject* o, const GameObject* other, std::string detail) {
        m_findings.push_back({std::move(kind), PathOf(o), other ? PathOf(other) : std::string(), std::move(detail)});
    }

    bool FullScreen(const Box& b) const { return b.Width() >= m_screen.x * 0.98f && b.Height() >= m_screen.y * 0.98f; }

    // The nearest drawn picture above `o` that frames it (full-screen backdrops do not).
    const Item* FrameOf(const GameObject* o) const {
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            for (const auto& c : p->components()) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || dynamic_cast<const Text*>(g)) continue;
                auto it = m_itemOf.find(g);
                if (it == m_itemOf.end()) continue;
                const Item& frame = m_items[it->second];
                if (FullScreen(frame.bounds)) continue;
                if (MaxAlpha(frame) < 0.3f) continue;
                // Pictures (coins, avatars, Zorbits) carry labels beside them; panels,
                // buttons and plain blocks are the frames.
                if (const auto* image = dynamic_cast<const Image*>(g); image && image->sprite() &&
                                                                       image->sprite()->name().rfind("image/", 0) == 0 &&
                                                                       !p->GetComponent<Selectable>())
                    continue;
                return &frame;
            }
            if (p == &m_root) break;
        }
        return nullptr;
    }

    float MaxAlpha(const Item& item) const {
        float a = 0.0f;
        for (std::uint32_t i = 0; i < item.indexCount; ++i)
            a = std::max(a, m_list.vertices[m_list.indices[item.firstIndex + i]].color.a / 255.0f);
        return a;
    }

    void CheckPlacement(const GameObject* o, const Box& bounds) {
        const Box screen{0, 0, static_cast<float>(m_screen.x), static_cast<float>(m_screen.y)};
        if (!Inside(bounds, screen, m_options.tolerance)) {
            Report("off the screen", o, nullptr, BoxText(bounds));
            return;
        }
        if (const Item* frame = FrameOf(o); frame && !Inside(bounds, frame->bounds, m_options.tolerance))
            Report("outside its frame", o, frame->object, BoxText(bounds) + " frame " + BoxText(frame->bounds));
        for (const Item& notch : m_items)
            if (!notch.graphic && !Intersect(bounds, notch.bounds).Empty())
                Report("under the notch", o, nullptr, BoxText(bounds) + " notch " + BoxText(notch.bounds));
    }

    // Drawn by a picture of the label's own group: a sibling's subtree or its parent's
    // sibling's (a lock icon over a tab's name).
    bool SameGroup(const GameObject* label, const GameObject* cover) const {
        if (cover->IsChildOf(label)) return false;
        const GameObject* parent = label->parent();
        const GameObject* grand = parent ? parent->parent() : nullptr;
        if (parent && cover->IsChildOf(parent)) return true;
        return grand && parent != &m_root && cover->IsChildOf(grand) && !cover->IsChildOf(parent);
    }

    void CheckText(std::size_t index) {
        Item& item = m_items[index];
        // Glyphs hidden by pictures drawn after the label.
        std::size_t hidden = 0;
        const GameObject* coverOf = nullptr;
        std::size_t coveredByGroup = 0;
        std::vector<bool> glyphHidden(item.glyphs.size(), false);
        const Item* frame = FrameOf(item.object);
        for (std::size_t g = 0; g < item.glyphs.size(); ++g) {
            const Vec2 p = item.glyphs[g].Center();
            for (std::size_t j = index + 1; j < m_items.size(); ++j) {
                const Item& above = m_items[j];
                // The notch hides what it covers, which is what "under the notch" reports.
                if (!above.graphic || above.text || (above.object && above.object->IsChildOf(item.object))) continue;
                if (ColorAt(above, p).a < 0.5f) continue;
                glyphHidden[g] = true;
                // Any picture of the same screen over a label hides it from the player; one
                // of another screen (a dialog) is that screen's business.
                // A see-through sheet over the label's whole frame is a veil (a locked panel
                // showing dimly under its lock): it hides that frame on purpose. An opaque one
                // is a picture drawn in the wrong order.
                const bool veil = frame && Inside(frame->bounds, above.bounds, m_options.tolerance) && MaxAlpha(above) < 0.99f;
                if (above.object && (SameGroup(item.object, above.object) || (item.inRoot && above.inRoot)) && !veil) {
                    ++coveredByGroup;
                    coverOf = above.object;
                }
                break;
            }
            hidden += glyphHidden[g] ? 1 : 0;
        }
        if (coveredByGroup > 0)
            Report("covered by an image", item.object, coverOf,
                   std::to_string(coveredByGroup) + " of " + std::to_string(item.glyphs.size()) + " glyphs");
        // A label hidden under another screen (a dialog over it) is not on show.
        if (hidden == item.glyphs.size()) {
            item.inRoot = false;
            return;
        }
        CheckPlacement(item.object, item.bounds);
        if (!m_options.checkContrast) return;
        std::vector<double> ratios;
        const std::size_t step = std::max<std::size_t>(1, item.glyphs.size() / 8);
        for (std::size_t g = 0; g < item.glyphs.size(); g += step) {
            if (glyphHidden[g]) continue;
            // A text reads against what is behind it, or against its own outline or shadow
            // where it has one: whichever separates it better (a heading with a dark drop
            // shadow on a light panel reads by the panel, a white name by its dark outline).
            const Color fg = item.glyphColors[g];
            const Color backdrop = BackgroundAt(index, item.glyphs[g].Center());
            double ratio = Contrast(Over(backdrop, fg), backdrop);
            if (item.effectBacked) {
                const Color halo = Over(backdrop, item.effectColor);
                ratio = std::max(ratio, Contrast(Over(halo, fg), halo));
            }
            ratios.push_back(ratio);
        }
        if (ratios.empty()) return;
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        if (median < m_options.minContrast) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.2f:1", median);
            const Text* text = static_cast<const Text*>(item.graphic);
            Report("low contrast", item.object, nullptr, std::string(buf) + " " + Quote(text->text()));
        }
    }

    void CheckButtons() {
        std::vector<const GameObject*> stack{&m_root};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            const auto* control = o->GetComponent<Selectable>();
            if (!control || !control->isActiveAndEnabled()) continue;
            const Graphic* g = o->GetComponent<Graphic>();
            auto it = g ? m_itemOf.find(g) : m_itemOf.end();
            if (it == m_itemOf.end() || MaxAlpha(m_items[it->second]) < 0.05f) continue;  // nothing the player sees
            if (FullScreen(m_items[it->second].bounds)) continue;  // a tap-anywhere backdrop
            if (Covered(it->second)) continue;
            CheckPlacement(o, m_items[it->second].bounds);
        }
    }

    // The centre of the item is under a picture from outside the root (another screen).
    bool Covered(std::size_t index) const { return CoveredAt(m_items[index].bounds.Center(), index + 1); }
    bool CoveredAt(Vec2 p, std::size_t from = 0) const {
        for (std::size_t j = from; j < m_items.size(); ++j)
            if (!m_items[j].inRoot && m_items[j].graphic && !m_items[j].text && ColorAt(m_items[j], p).a >= 0.5f) return true;
        return false;
    }

    // Where an object's rectangle lies on screen (y from the bottom, as the draw list).
    static Box ScreenBox(const GameObject& o) {
        const RectTransform* rt = o.rectTransform();
        if (!rt) return {};
        const Canvas* canvas = o.GetComponentInParent<Canvas>();
        const Camera* camera = canvas ? const_cast<Canvas*>(canvas)->eventCamera() : nullptr;
        const Rect r = RectLayout::ScreenRect(*rt, camera);
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }

    // A text's box holds what it says: every line it lays out is drawn, and no glyph leaves
    // the rectangle (a glyph's cell carries blank room above and below its ink, so a cell
    // may stray a little further up and down).
    void CheckTextBox(const Item& item) {
        auto* text = const_cast<Text*>(static_cast<const Text*>(item.graphic));
        const Box own = ScreenBox(*item.object);
        if (own.Empty() || item.rawGlyphs.empty()) return;
        const float tol = m_options.tolerance;
        std::vector<float> rows;
        Box out = own;
        bool beyond = false;
        for (const Box& g : item.rawGlyphs) {
            const float slack = tol + g.Height() * 0.15f;
            if (g.x0 < own.x0 - tol || g.x1 > own.x1 + tol || g.y0 < own.y0 - slack || g.y1 > own.y1 + slack) {
                beyond = true;
                out = Union(out, g);
            }
            if (std::none_of(rows.begin(), rows.end(), [&](float y) { return std::fabs(y - g.y1) < 1.0f; })) rows.push_back(g.y1);
        }
        const std::string quote = " " + Quote(text->text());
        const int lines = text->lineCount();
        if (text->verticalOverflow() == VerticalWrapMode::Truncate && lines > static_cast<int>(rows.size()) &&
            text->preferredHeight() * (own.Height() / std::max(1.0f, text->rectTransform()->rect().height)) > own.Height() + tol) {
            Report("text cut", item.object, nullptr,
                   std::to_string(rows.size()) + " of " + std::to_string(lines) + " lines shown in " + BoxText(own) + quote);
            return;
        }
        if (beyond) Report("text cut", item.object, nullptr, "glyphs reach " + BoxText(out) + " beyond its box " + BoxText(own) + quote);
    }

    // A picture whose sprite never came draws its rectangle in plain white: the player sees a
    // blank block where an icon or a portrait belongs. (Plain blocks are tinted on purpose.)
    void CheckPictures() {
        if (m_options.bare) return;
        for (const Item& item : m_items) {
            if (!item.inRoot || item.text || !item.graphic) continue;
            const auto* image = dynamic_cast<const Image*>(item.graphic);
            if (!image || image->sprite() || item.bounds.Width() < 16.0f || item.bounds.Height() < 16.0f) continue;
            const Color c = ToColorF(m_list.vertices[m_list.indices[item.firstIndex]].color);
            if (c.a < 0.9f || std::min({c.r, c.g, c.b}) < 0.9f) continue;
            if (Covered(static_cast<std::size_t>(&item - m_items.data()))) continue;
            Report("blank picture", item.object, nullptr, BoxText(item.bounds));
        }
    }

    // A picture whose name no rule of the sprite table knows is drawn as the grey stand-in
    // tile: a name built at run time that names nothing, shown where an icon belongs.
    void CheckStandIns() {
        if (m_options.bare) return;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item& item = m_items[i];
            if (!item.inRoot || item.text || !item.graphic) continue;
            const auto* image = dynamic_cast<const Image*>(item.graphic);
            const Sprite* sprite = image ? image->sprite().get() : nullptr;
            if (!sprite || !sprite->redrawable() || MaxAlpha(item) < 0.05f || Covered(i)) continue;
            if (SpritePlaceholders::Describe(sprite->name()).kind != "missing") continue;
            Report("missing picture", item.object, nullptr, "\"" + sprite->name() + "\" names no picture, drawn as the stand-in " + BoxText(item.bounds));
        }
    }

    // A text set on a small picture of its own size (a pill, a badge) must stay on it: the
    // picture drawn last under the text's middle, no more than three of its lines tall, holds
    // the whole text. (A text in a panel or on its button is the frame rule's.)
    void CheckPills() {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item& text = m_items[i];
            if (!text.inRoot || !text.text || text.shadow || text.glyphs.empty()) continue;
            float line = 0.0f;
            for (const Box& g : text.glyphs) line = std::max(line, g.Height());
            const Vec2 middle = text.bounds.Center();
            const Item* pill = nullptr;
            for (std::size_t j = i; j-- > 0;) {
                const Item& below = m_items[j];
                if (below.text || !below.graphic || !below.inRoot) continue;
                if (ColorAt(below, middle).a < 0.3f) continue;
                pill = &below;
                break;
            }
            // Its own picture: the text's parent, or one beside it under the same parent.
            if (pill && !(text.object->parent() && pill->object->IsChildOf(text.object->parent()))) continue;
            // A bar thinner than the text (a timer's) carries it across, not around.
            if (!pill || FullScreen(pill->bounds) || pill->bounds.Height() > line * 3.0f || pill->bounds.Height() < line * 0.9f) continue;
            if (pill == FrameOf(text.object)) continue;
            if (Inside(text.bounds, pill->bounds, m_options.tolerance)) continue;
            Report("outside its picture", text.object, pill->object,
                   BoxText(text.bounds) + " on " + BoxText(pill->bounds) + " " + Quote(static_cast<const Text*>(text.graphic)->text()));
        }
    }

    // A tap on a control's middle reaches the control: a picture of the screen drawn over it
    // that catches taps and answers none (a see-through sheet) takes the tap away.
    void CheckTapTakers() {
        const EventSystem* events = EventSystem::current();
        if (!events) return;
        for (const Selectable* control : Controls()) {
            const GameObject* o = control->gameObject();
            const Box area = TapArea(*o);
            if (area.Empty() || FullScreen(area)) continue;  // a tap-anywhere backdrop
            const Vec2 c = area.Center();
            if (c.x < 0 || c.y < 0 || c.x > m_screen.x || c.y > m_screen.y) continue;
            std::size_t first = 0;
            while (first < m_items.size() && !(m_items[first].object && m_items[first].object->IsChildOf(o))) ++first;
            if (first == m_items.size() || CoveredAt(c, first)) continue;  // not drawn, or another screen is over it
            // A row scrolled out of its list's view is not there to tap.
            bool shown = false;
            for (std::size_t j = first; j < m_items.size() && !shown; ++j)
                if (m_items[j].object && m_items[j].object->IsChildOf(o)) {
                    const Box& b = m_items[j].bounds;
                    shown = c.x >= b.x0 && c.x <= b.x1 && c.y >= b.y0 && c.y <= b.y1;
                }
            if (!shown) continue;
            const std::vector<RaycastResult> hits = events->RaycastAll(c);
            GameObject* top = hits.empty() ? nullptr : hits.front().object();
            if (!top || top->IsChildOf(o) || !top->IsChildOf(&m_root)) continue;
            if (ExecuteEvents::GetEventHandler<IPointerClickHandler>(top) || ExecuteEvents::GetEventHandler<IPointerDownHandler>(top))
                continue;  // another control answers there
            // A picture the player sees over the control hides it (the covering rules' matter);
            // one that lets it show through takes its taps unseen.
            auto taker = std::find_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.object == top; });
            if (taker != m_items.end() && ColorAt(*taker, c).a >= 0.3f) continue;
            Report("tap taken", o, top, "a tap at the middle of " + BoxText(area) + " lands on a picture that answers no tap");
        }
    }

    // A dialog (a screen with a close button) that shows nothing but its frame, its close
    // button and at most a heading: a box opened for nothing.
    void CheckEmptyDialog() {
        if (m_options.bare) return;  // its content comes from the code that fills it
        const GameObject* close = nullptr;
        for (const Selectable* control : Controls()) {
            std::string name = control->gameObject()->name();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (name.find("close") != std::string::npos) close = control->gameObject();
        }
        if (!close) return;
        // A dialog sits on a backdrop over the whole screen.
        if (std::none_of(m_items.begin(), m_items.end(), [&](const Item& item) {
                return item.inRoot && !item.text && item.graphic && FullScreen(item.bounds) && MaxAlpha(item) >= 0.2f;
            }))
            return;
        const Item* frame = nullptr;
        for (const Item& item : m_items)
            if (item.inRoot && !item.text && item.graphic && !FullScreen(item.bounds) && !item.object->IsChildOf(close) &&
                MaxAlpha(item) >= 0.3f && (!frame || item.bounds.Width() * item.bounds.Height() > frame->bounds.Width() * frame->bounds.Height()))
                frame = &item;
        int texts = 0, others = 0;
        for (const Item& item : m_items) {
            if (!item.inRoot || !item.graphic || &item == frame || item.object->IsChildOf(close) || FullScreen(item.bounds)) continue;
            if (item.text ? item.glyphs.empty() : MaxAlpha(item) < 0.05f) continue;
            (item.text ? texts : others) += 1;
        }
        if (others == 0 && texts <= 1)
            Report("empty dialog", &m_root, nullptr, "nothing but its frame, its close button and " + std::to_string(texts) + " heading");
    }

    // The active controls of the root, in tree order.
    std::vector<const Selectable*> Controls() const {
        std::vector<const Selectable*> out;
        std::vector<const GameObject*> stack{&m_root};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
            for (const Selectable* control : o->GetComponents<Selectable>())
                if (control->isActiveAndEnabled() && control->interactable()) out.push_back(control);
        }
        return out;
    }

    // Visits a control's own objects: it and those below it, up to the next control.
    template <class Visit>
    static void VisitOwn(const GameObject& o, Visit visit) {
        std::vector<const GameObject*> stack{&o};
        while (!stack.empty()) {
            const GameObject* p = stack.back();
            stack.pop_back();
            if (!p->activeInHierarchy() || (p != &o && p->GetComponent<Selectable>())) continue;
            for (std::size_t i = 0; i < p->childCount(); ++i) stack.push_back(p->GetChild(i));
            visit(*p);
        }
    }
    // What a control catches taps on: its own graphics and those below it that are raycast
    // targets, up to the next control.
    Box TapArea(const GameObject& o) const {
        Box area;
        bool any = false;
        VisitOwn(o, [&](const GameObject& p) {
            const Graphic* g = p.GetComponent<Graphic>();
            if (!g || !g->isActiveAndEnabled() || !g->raycastTarget()) return;
            const Box b = ScreenBox(p);
            if (b.Empty()) return;
            area = any ? Union(area, b) : b;
            any = true;
        });
        return any ? area : Box{};
    }

    // Another component of the object that answers taps itself (a long press, a drag).
    static bool AnswersTapsItself(const GameObject& o, const Selectable* control) {
        for (const auto& c : o.components()) {
            if (c.get() == control) continue;
            if (dynamic_cast<const IPointerClickHandler*>(c.get()) || dynamic_cast<const IPointerDownHandler*>(c.get()) ||
                dynamic_cast<const IPointerUpHandler*>(c.get()))
                return true;
        }
        return false;
    }

    void CheckControls() {
        for (const Selectable* control : Controls()) {
            const GameObject* o = control->gameObject();
            const Box area = TapArea(*o);
            if (area.Empty()) continue;  // nothing catches a tap
            const Vec2 c = area.Center();
            if (c.x < 0 || c.y < 0 || c.x > m_screen.x || c.y > m_screen.y) continue;  // off the screen is reported so
            std::size_t first = 0;
            while (first < m_items.size() && !(m_items[first].object && m_items[first].object->IsChildOf(o))) ++first;
            if (CoveredAt(c, first)) continue;  // another screen is over it
            if (area.Width() < m_options.minTapTarget - 0.5f || area.Height() < m_options.minTapTarget - 0.5f)
                Report("small tap target", o, nullptr, BoxText(area));
            if (m_options.bare || AnswersTapsItself(*o, control)) continue;
            std::size_t listeners = 1;
            if (const auto* button = dynamic_cast<const Button*>(control)) listeners = button->onClick.listenerCount();
            else if (const auto* toggle = dynamic_cast<const Toggle*>(control)) listeners = toggle->onValueChanged.listenerCount();
            if (listeners == 0) Report("no listener", o, nullptr, BoxText(area));
        }
    }

    // What a control says and shows: its texts and pictures, up to the next control.
    std::string LabelOf(const GameObject& o) const {
        std::string label;
        VisitOwn(o, [&](const GameObject& p) {
            if (const Text* t = p.GetComponent<Text>(); t && t->isActiveAndEnabled() && m_itemOf.count(t)) label += t->text();
        });
        return label;
    }
    bool ShowsSprite(const GameObject& o, std::string_view sprite) const {
        bool shown = false;
        VisitOwn(o, [&](const GameObject& p) {
            const Image* image = p.GetComponent<Image>();
            if (image && image->isActiveAndEnabled() && image->sprite() && image->sprite()->name() == sprite && m_itemOf.count(image))
                shown = true;
        });
        return shown;
    }

    // One look per kind of control: every close button is the close-button template (its
    // picture, no letter), every "+" button is the round button, and every button that offers
    // an advert carries the video mark.
    void CheckControlStyles() {
        static const char* const kCrosses[] = {"X", "x", "×", "✕", "✖", "╳"};
        static const char* const kAdvertWords[] = {"广告", "双倍", "两倍", "全部获得", "刷新"};
        for (const Selectable* control : Controls()) {
            const GameObject* o = control->gameObject();
            if (!dynamic_cast<const Button*>(control)) continue;
            const Graphic* g = o->GetComponent<Graphic>();
            auto it = g ? m_itemOf.find(g) : m_itemOf.end();
            if (it == m_itemOf.end() || Covered(it->second)) continue;  // not seen
            std::string label = LabelOf(*o);
            label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
            std::string name = o->name();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const bool cross = std::any_of(std::begin(kCrosses), std::end(kCrosses), [&](const char* c) { return label == c; });
            if (cross)
                Report("other close button", o, nullptr, "a cross written as the letter \"" + label + "\", not the close-button template");
            else if (label == "关闭")
                Report("other close button", o, nullptr, "a close button written as the word \"" + label + "\", not the close-button template");
            else if (const auto* picture = dynamic_cast<const Image*>(g); name.find("close") != std::string::npos && label.empty() &&
                                                                          picture && picture->sprite() && !ShowsSprite(*o, kCloseSprite))
                Report("other close button", o, nullptr, "a close button without the close-button template's picture");
            // A "+" that buys more (stamina, coins) is the round button, lit along its rim.
            if (const auto* picture = dynamic_cast<const Image*>(g); (label == "+" || label == "＋") && picture &&
                                                                     !(picture->sprite() && picture->sprite()->name().rfind(kRoundButtonSprites, 0) == 0))
                Report("other plus button", o, nullptr,
                       "a \"+\" on \"" + (picture->sprite() ? picture->sprite()->name() : std::string()) + "\", not the round button");
            if (std::any_of(std::begin(kAdvertWords), std::end(kAdvertWords), [&](const char* w) { return label.find(w) != std::string::npos; }) &&
                !ShowsSprite(*o, kVideoMarkSprite))
                Report("no video mark", o, nullptr, Quote(label) + " offers an advert without the video mark");
        }
    }

    // A switch reads as a switch in both states: where its mark stands when on (the toggle's
    // graphic, hidden when off) something else of the toggle is drawn, a knob of the off
    // state. Judged whatever the state is now, so a screen drawn with the switch on still
    // tells of its off state.
    void CheckSwitches() {
        for (const Selectable* control : Controls()) {
            const auto* toggle = dynamic_cast<const Toggle*>(control);
            const Graphic* mark = toggle ? toggle->graphic() : nullptr;
            if (!mark || !mark->gameObject()) continue;
            const GameObject* o = toggle->gameObject();
            const Graphic* back = o->GetComponent<Graphic>();
            auto at = back ? m_itemOf.find(back) : m_itemOf.end();
            if (at == m_itemOf.end() || Covered(at->second)) continue;  // not seen
            const Box place = ScreenBox(*mark->gameObject());
            const float placeArea = place.Width() * place.Height();
            if (placeArea <= 0.0f) continue;
            bool marked = false;
            for (const Item& item : m_items) {
                if (!item.graphic || item.graphic == mark || item.graphic == back || !item.object->IsChildOf(o)) continue;
                if (MaxAlpha(item) < 0.3f) continue;
                const Box both = Intersect(item.bounds, place);
                if (both.Empty()) continue;
                const float itemArea = item.bounds.Width() * item.bounds.Height();
                if (both.Width() * both.Height() >= 0.5f * std::min(placeArea, itemArea)) marked = true;
            }
            if (!marked)
                Report("switch without knob", o, mark->gameObject(),
                       "off, nothing is drawn where its mark " + BoxText(place) + " stands when on");
        }
    }

    // A cover, a dim or a highlight laid over a picture of its own size (a taken day's dim
    // over its card, a lock over an item, a cooldown over an icon) takes the picture's shape:
    // near the corners, where a rounded card or a round icon draws nothing, the cover draws
    // nothing either.
    void CheckShapes() {
        for (std::size_t c = 0; c < m_items.size(); ++c) {
            const Item& cover = m_items[c];
            if (!cover.inRoot || cover.text || !cover.graphic || FullScreen(cover.bounds) || Covered(c)) continue;
            const Box own = ScreenBox(*cover.object);
            if (own.Width() < 16.0f || own.Height() < 16.0f) continue;
            for (std::size_t h = 0; h < c; ++h) {
                const Item& host = m_items[h];
                if (!host.inRoot || host.text || !host.graphic || host.object == cover.object) continue;
                if (!cover.object->IsChildOf(host.object) && cover.object->parent() != host.object->parent()) continue;
                const Box shape = ScreenBox(*host.object);
                const float tol = std::max(m_options.tolerance, 3.0f);
                if (std::fabs(shape.x0 - own.x0) > tol || std::fabs(shape.y0 - own.y0) > tol || std::fabs(shape.x1 - own.x1) > tol ||
                    std::fabs(shape.y1 - own.y1) > tol)
                    continue;
                if (MaxAlpha(host) < 0.3f) continue;
                const Box both = Intersect(shape, own);
                const float in = 2.5f;
                const Vec2 corners[] = {{both.x0 + in, both.y0 + in}, {both.x1 - in, both.y0 + in},
                                        {both.x0 + in, both.y1 - in}, {both.x1 - in, both.y1 - in}};
                for (const Vec2& p : corners) {
                    if (ColorAt(cover, p).a < 0.1f || ColorAt(host, p).a >= 0.1f) continue;
                    char where[48];
                    std::snprintf(where, sizeof where, "(%.0f,%.0f)", p.x, m_screen.y - p.y);
                    Report("out of its shape", cover.object, host.object,
                           std::string("drawn at ") + where + ", a corner its picture leaves empty " + BoxText(shape));
                    break;
                }
                break;
            }
        }
    }

    // Of nine points spread over the viewport, how many a drag starting there does not bring
    // to the scroll rect: what the finger lands on (the topmost raycast target) or its
    // ancestors must take the drag, and be the list's scroll rect.
    int DragsMissing(const ScrollRect& scroll, const Box& view) const {
        const EventSystem* events = EventSystem::current();
        if (!events) return 0;
        int missed = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const Vec2 p{view.x0 + view.Width() * (0.2f + 0.3f * i), view.y0 + view.Height() * (0.2f + 0.3f * j)};
                const std::vector<RaycastResult> hits = events->RaycastAll(p);
                GameObject* top = hits.empty() ? nullptr : hits.front().object();
                if (top && !top->IsChildOf(&m_root)) continue;  // another screen over the list
                GameObject* taker = top ? ExecuteEvents::GetEventHandler<IDragHandler>(top) : nullptr;
                missed += taker == scroll.gameObject() ? 0 : 1;
            }
        return missed;
    }

    // A list: a masked viewport that a scroll rect moves content in, or whose content is laid
    // out in rows. When its rows reach beyond the viewport, a drag must be able to bring them in.
    void CheckLists() {
        std::vector<const GameObject*> stack{&m_root};
        // A row's edge a few pixels past the viewport hides nothing worth a drag.
        const float tol = std::max(m_options.tolerance, 8.0f);
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            const bool masked = (o->GetComponent<Mask>() && o->GetComponent<Mask>()->isActiveAndEnabled()) ||
                                (o->GetComponent<RectMask>() && o->GetComponent<RectMask>()->isActiveAndEnabled());
            if (!masked) continue;
            const Box view = ScreenBox(*o);
            if (view.Empty()) continue;
            // The scroll rect whose viewport this is (on it or above it).
            const ScrollRect* scroll = nullptr;
            for (const GameObject* p = o; p && !scroll; p = p == &m_root ? nullptr : p->parent())
                for (const ScrollRect* s : p->GetComponents<ScrollRect>())
                    if (s->viewport() == o->rectTransform()) scroll = s;
            bool rows = false;
            for (std::size_t i = 0; i < o->childCount() && !rows; ++i) rows = o->GetChild(i)->GetComponent<LayoutGroup>() != nullptr;
            if (!scroll && !rows) continue;  // a picture cropped to a shape
            Box extent;
            bool any = false;
            for (const Item& item : m_items)
                if (item.object && item.object != o && item.object->IsChildOf(o)) {
                    extent = any ? Union(extent, item.raw) : item.raw;
                    any = true;
                }
            if (!any) continue;
            const bool overX = extent.x0 < view.x0 - tol || extent.x1 > view.x1 + tol;
            const bool overY = extent.y0 < view.y0 - tol || extent.y1 > view.y1 + tol;
            if (!overX && !overY) continue;
            std::string why;
            if (!scroll || !scroll->isActiveAndEnabled()) why = "no scroll rect moves it";
            else if (!scroll->content()) why = "its scroll rect has no content";
            else if ((overX && !scroll->horizontal()) || (overY && !scroll->vertical())) why = "its scroll rect does not move that way";
            else {
                // Scrolling stops at the content's edges: rows outside the content never come in.
                const Box content = Union(ScreenBox(*scroll->content()->gameObject()), view);
                if (!Inside(extent, content, tol)) why = "its rows reach beyond its content " + BoxText(content);
                else if (const int missed = DragsMissing(*scroll, view); missed > 0)
                    why = "a drag at " + std::to_string(missed) + " of 9 points on it moves nothing";
            }
            if (!why.empty()) Report("cannot scroll", o, nullptr, "rows " + BoxText(extent) + " in " + BoxText(view) + ": " + why);
        }
    }

    void CheckOverlaps() {
        std::vector<const Item*> texts;
        for (const Item& item : m_items)
            if (item.inRoot && item.text && !item.shadow) texts.push_back(&item);
        const float tol = m_options.tolerance;
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b) {
                const Box both = Intersect(texts[a]->bounds, texts[b]->bounds);
                if (both.Width() <= tol || both.Height() <= tol) continue;
                bool hit = false;
                for (const Box& ga : texts[a]->glyphs) {
                    for (const Box& gb : texts[b]->glyphs) {
                        const Box i = Intersect(ga, gb);
                        if (i.Width() > tol && i.Height() > tol) {
                            hit = true;
                            break;
                        }
                    }
                    if (hit) break;
                }
                if (hit) Report("texts overlap", texts[a]->object, texts[b]->object, BoxText(both));
            }
    }

    const GameObject& m_root;
    LayoutCheckOptions m_options;
    DrawList m_list;
    Vec2i m_screen{};
    std::vector<Item> m_items;
    std::unordered_map<const Graphic*, std::size_t> m_itemOf;
    std::vector<LayoutFinding> m_findings;
};

}  // namespace

std::vector<LayoutFinding> CheckLayout(const GameObject& root, const LayoutCheckOptions& options) {
    return Checker(root, options).Run();
}

std::vector<LayoutFinding> CheckScreen(const GameObject& root, const LogCapture& logs, std::size_t fromRecord,
                                       const LayoutCheckOptions& options) {
    std::vector<LayoutFinding> findings = CheckLayout(root, options);
    const std::vector<LogRecord> records = logs.records();
    for (std::size_t i = fromRecord; i < records.size(); ++i)
        if (records[i].level >= LogLevel::Error) findings.push_back({"error logged", root.name(), "", records[i].message});
    return findings;
}

std::string DescribeFindings(const std::string& where, const std::vector<LayoutFinding>& findings) {
    std::string out;
    for (const LayoutFinding& f : findings) {
        out += where + ": " + f.kind + ": " + f.path;
        if (!f.other.empty()) out += " [" + f.other + "]";
        out += " " + f.detail + "\n";
    }
    return out;
}

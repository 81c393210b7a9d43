#include "engine/assets/SpritePlaceholders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/IconSet.h"
#include "engine/assets/JsonMath.h"
#include "engine/assets/PlaceholderPainter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------

struct Rule {
    // Must fit the whole path, since Match uses regex_match and not a search.
    std::regex pattern;
    std::string source;
    // The whole rule object as written, with its $ marks and "map:" and "palette:" names still
    // unresolved. Match works on a substituted copy, so this one stays the same for each path.
    nlohmann::json params;
};

// Names in a rule's parameters are looked up here when a picture is painted, not when the file is
// read.
struct Rules {
    bool loaded = false;
    std::vector<Rule> rules;
    std::map<std::string, std::vector<Color>> palettes;
    // Named tables of names ("icons": {"monster": {"A01": "squid"}}), read by "map:name:key".
    std::map<std::string, std::map<std::string, std::string>, std::less<>> maps;
};

// Hands out a mutable reference so that LoadRules can fill the object and Reload can replace its
// contents in place. A reference held across a Reload stays valid but then sees the empty rules.
Rules& TheRules() {
    static Rules r;
    return r;
}

// Reads the rules on the first call and returns the same object afterwards. With no file, or one
// that can't be read, the rule list is empty and each path counts as unmatched.
const Rules& LoadRules() {
    Rules& r = TheRules();
    if (r.loaded) return r;
    // Set before anything can go wrong, so a missing or broken file is tried once and not again
    // for each sprite asked for. Only Reload clears it.
    r.loaded = true;
    auto file = Resources::Locate("sprites", ".json");
    if (!file) return r;
    auto text = Resources::ReadText(*file);
    if (!text) return r;
    try {
        const auto j = nlohmann::json::parse(*text);
        if (auto p = j.find("palettes"); p != j.end())
            for (auto& [name, list] : p->items()) {
                std::vector<Color> colors;
                for (auto& c : list) colors.push_back(c.get<Color>());
                r.palettes[name] = std::move(colors);
            }
        if (auto m = j.find("maps"); m != j.end())
            for (auto& [name, entries] : m->items())
                for (auto& [key, value] : entries.items()) r.maps[name][key] = value.get<std::string>();
        // at() throws when there is no "rules" list, and std::regex throws on a bad pattern; both
        // end in the catch below. The order of the file is kept, because Match lets the first
        // fitting rule win.
        for (const auto& rule : j.at("rules")) {
            Rule out;
            out.source = rule.at("pattern").get<std::string>();
            out.pattern = std::regex(out.source, std::regex::ECMAScript);
            out.params = rule;
            r.rules.push_back(std::move(out));
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("SpritePlaceholders: assets/sprites.json is unusable: ") + e.what());
        // One bad rule drops them all, even those already read, so the result never depends on how
        // far the reading got. The palettes may stay filled, but they are reached only through a
        // rule's colours.
        r.rules.clear();
        r.maps.clear();
    }
    // The icons the rules can name: written out, or in a map.
    std::set<std::string> wanted;
    // A name holding "$" is known only once a path has matched, so it can't be asked for here. A
    // "map:" name is left out too, because the loop below adds the values of every map, whichever
    // parameter reads that map.
    for (const Rule& rule : r.rules)
        if (auto icon = rule.params.find("icon"); icon != rule.params.end() && icon->is_string()) {
            const std::string name = icon->get<std::string>();
            if (name.find('$') == std::string::npos && name.rfind("map:", 0) != 0) wanted.insert(name);
        }
    for (const auto& [name, entries] : r.maps)
        for (const auto& [key, value] : entries) wanted.insert(value);
    // Read on a worker: the first picture drawn waits for the set only if it comes too soon.
    if (!wanted.empty()) IconSet::OpenInBackground(wanted);
    return r;
}

// Replaces $1..$9 with the pattern's groups, in every string of the parameters.
nlohmann::json Substitute(const nlohmann::json& j, const std::smatch& m) {
    // Copies the string and swaps each "$" plus one digit for that group. With the label "Lv $1"
    // and a first group of "05" the result is "Lv 05". Only one digit is read, so "$12" is group 1
    // followed by "2", and "$0" is the whole path. Text that was put in isn't scanned again.
    if (j.is_string()) {
        std::string s = j.get<std::string>(), out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '$' && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') {
                const std::size_t g = static_cast<std::size_t>(s[i + 1] - '0');
                // A group the pattern doesn't have adds nothing: with two groups, "$5" simply
                // vanishes. A "$" with no digit after it is copied as it stands.
                if (g < m.size()) out += m[g].str();
                ++i;
            } else {
                out += s[i];
            }
        }
        return out;
    }
    if (j.is_object()) {
        nlohmann::json o = nlohmann::json::object();
        // Only values are substituted; the keys stay as written, so the readers below can rely on
        // them.
        for (auto& [k, v] : j.items()) o[k] = Substitute(v, m);
        return o;
    }
    if (j.is_array()) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& v : j) a.push_back(Substitute(v, m));
        return a;
    }
    // Numbers, booleans and null pass unchanged. A number taken from the path therefore arrives as
    // text, which a reader such as the one for "seed" has to allow for.
    return j;
}

// Returns `out` filled with the substituted parameters, or nullptr with `out` untouched. Since the
// first fit wins, a narrow pattern has to stand above a broad one in the file.
const nlohmann::json* Match(std::string_view path, nlohmann::json& out) {
    const Rules& r = LoadRules();
    // A named copy, because the match results point into this string and Substitute reads them;
    // they would dangle if it were a temporary.
    const std::string p(path);
    for (const Rule& rule : r.rules) {
        std::smatch m;
        if (std::regex_match(p, m, rule.pattern)) {
            out = Substitute(rule.params, m);
            return &out;
        }
    }
    return nullptr;
}

// A name parameter: written out, or "map:name:key" looked up in the rules' maps (a map's "*"
// entry answers keys it lacks; with neither, the answer is empty).
std::string ReadName(const nlohmann::json& j, const char* key) {
    // With "map:monster:A01" the second colon is found at 11, so the map is the 7 characters from
    // 4, "monster", and the key is the rest, "A01". An absent or non-text parameter gives an empty
    // name, which callers take as none.
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    const std::string s = it->get<std::string>();
    if (s.rfind("map:", 0) != 0) return s;
    const auto colon = s.find(':', 4);
    if (colon == std::string::npos) return {};
    const auto& maps = TheRules().maps;
    // Looking up by string_view works because the outer map compares with std::less<>. The inner
    // maps don't, so their key is made as a std::string.
    const auto m = maps.find(std::string_view(s).substr(4, colon - 4));
    if (m == maps.end()) return {};
    if (auto e = m->second.find(s.substr(colon + 1)); e != m->second.end()) return e->second;
    if (auto e = m->second.find("*"); e != m->second.end()) return e->second;
    return {};
}

// The same text gives the same number in every run, which std::hash does not promise, so a colour
// picked from a name stays put. The multiplication wraps at 32 bits by design of unsigned
// arithmetic, and reading bytes as unsigned char keeps those above 127 from being sign-extended.
std::uint32_t Hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Hue, saturation and value in 0..1 to an opaque colour. The hue wraps, so 1.25 is the same as
// 0.25. For h = 0.5, s = 0.55, v = 0.85: h * 6 is 3, f is 0, p is 0.3825 and q is 0.85, so case 3
// gives the cyan (0.3825, 0.85, 0.85).
Color Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f);
    // fmod keeps the sign, so a negative hue needs the turn added. A tiny negative one can round
    // up to exactly 1, making i 6; the remainder by 6 below brings that back to case 0.
    if (h < 0) h += 1.0f;
    const float i = std::floor(h * 6), f = h * 6 - i;
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

Color Shade(Color c, float k) { return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a}; }
// Straight interpolation of all four channels, alpha included. `t` isn't limited here, so a caller
// whose value could leave 0..1 clamps it first.
Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}; }

// A colour parameter: "#RRGGBB", a palette entry "palette:name:index" (1-based), or a hue
// picked from a text "hash:text".
Color ReadColor(const nlohmann::json& j, const char* key, Color fallback) {
    // The forms are tried in turn: hex, palette, hash. Text that fits none of them gives the
    // fallback, while a value that isn't text goes through Color's own JSON conversion.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) return it->get<Color>();
    const std::string s = it->get<std::string>();
    Color c;
    if (ParseHexColor(s, c)) return c;
    if (s.rfind("palette:", 0) == 0) {
        const auto colon = s.find(':', 8);
        const std::string name = s.substr(8, colon - 8);
        // Without a second colon the first colour is meant, and substr above then takes the rest
        // of the text as the palette's name. Text that isn't a number reads as 0 and is raised to
        // 1 below.
        int index = colon == std::string::npos ? 1 : std::atoi(s.c_str() + colon + 1);
        const auto& pals = TheRules().palettes;
        auto p = pals.find(name);
        if (p != pals.end() && !p->second.empty()) {
            index = std::max(index, 1);
            // Indexes past the end go round again: with 3 colours, index 5 gives (5 - 1) % 3 = 1,
            // the second colour. A series of any length can thus share a short palette.
            return p->second[static_cast<std::size_t>(index - 1) % p->second.size()];
        }
        return fallback;
    }
    // The remainder picks one of 360 hues; a hash of 725 leaves 5, so the hue is 5/360. Saturation
    // and value are fixed, so such colours differ in hue alone.
    if (s.rfind("hash:", 0) == 0) return Hsv((Hash(s.substr(5)) % 360) / 360.0f, 0.55f, 0.85f);
    return fallback;
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

Vec2i ReadSize(const nlohmann::json& j, Vec2i fallback) {
    // Anything but a list of exactly two gives the fallback; two entries that aren't numbers throw
    // instead, and Draw logs that. The lower clamp of 1 also keeps Draw's redraw from dividing by
    // a zero width.
    auto it = j.find("size");
    if (it == j.end() || !it->is_array() || it->size() != 2) return fallback;
    return {std::clamp(it->at(0).get<int>(), 1, 2048), std::clamp(it->at(1).get<int>(), 1, 2048)};
}

// In the order the Sprite constructor takes: left, bottom, right, top, in pixels of the picture at
// its own size.
Float4 ReadBorder(const nlohmann::json& j) {
    auto it = j.find("border");
    if (it == j.end() || !it->is_array() || it->size() != 4) return {};
    return {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>(), it->at(3).get<float>()};
}

// An absent label is empty, but one that isn't text throws, so a level such as 5 must be written
// as "5" in the rules.
std::string Label(const nlohmann::json& j) { return j.value("label", std::string()); }

const Color kInk{0.10f, 0.10f, 0.16f, 1.0f};
const Color kWhite{1, 1, 1, 1};

// Measures that are shares of `w` and `h` grow with the picture by themselves; those in plain
// pixels are multiplied by `k`. A 2 pixel margin on a tile 128 wide thus becomes 4 at 256, and the
// drawing keeps its proportions. The other Draw functions follow the same convention.
void DrawTile(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.6f, 0.6f, 0.6f, 1});
    if (j.value("portrait", false)) {
        // A Zorbit's portrait: its face in a round medallion, told apart from its tile.
        p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.49f, h * 0.49f, Color{0.98f, 0.85f, 0.35f, 1});
        // Each ellipse covers the middle of the one before and leaves its rim showing, so the
        // order matters. At 128 pixels the radii are about 62.7 and 55, which leaves a gold ring
        // nearly 8 wide.
        p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.43f, h * 0.43f, Shade(base, 0.7f));
        p.FillEllipse(w * 0.5f, h * 0.46f, w * 0.36f, h * 0.34f, Shade(base, 1.2f));
        p.FillEllipse(w * 0.38f, h * 0.38f, w * 0.08f, h * 0.09f, kWhite);
        p.FillEllipse(w * 0.62f, h * 0.38f, w * 0.08f, h * 0.09f, kWhite);
        p.FillEllipse(w * 0.39f, h * 0.39f, w * 0.04f, h * 0.05f, kInk);
        p.FillEllipse(w * 0.63f, h * 0.39f, w * 0.04f, h * 0.05f, kInk);
        p.FillRoundRect(w * 0.4f, h * 0.56f, w * 0.2f, h * 0.05f, h * 0.025f, kInk);  // a smile
        p.DrawText(Label(j), w * 0.5f, h * 0.8f, static_cast<int>(h * 0.22f), kWhite, kInk, w * 0.5f);
        return;
    }
    // The edge must come first, as the body is laid over it. At 128 pixels the edge runs down to
    // 128 and the body only to 124, so 4 rows of the dark edge show below it.
    p.FillRoundRect(2 * k, 4 * k, w - 4 * k, h - 4 * k, w * 0.18f, Shade(base, 0.55f));  // drop edge
    const Color light = Shade(base, 1.25f), dark = Shade(base, 0.85f);
    p.FillRoundRect(2 * k, 2 * k, w - 4 * k, h - 6 * k, w * 0.18f, [&](int y) { return Mix(light, dark, y / h); });
    p.FillRoundRect(w * 0.14f, h * 0.1f, w * 0.72f, h * 0.16f, h * 0.08f, Color{1, 1, 1, 0.28f});  // shine
    // The Zorbit's face: two eyes, so a tile reads as a creature and not a button.
    p.FillEllipse(w * 0.36f, h * 0.36f, w * 0.07f, h * 0.08f, kWhite);
    p.FillEllipse(w * 0.64f, h * 0.36f, w * 0.07f, h * 0.08f, kWhite);
    p.FillEllipse(w * 0.37f, h * 0.37f, w * 0.035f, h * 0.045f, kInk);
    p.FillEllipse(w * 0.65f, h * 0.37f, w * 0.035f, h * 0.045f, kInk);
    p.DrawText(Label(j), w * 0.5f, h * 0.68f, static_cast<int>(h * 0.36f), kWhite, kInk, w * 0.9f);
}

void DrawMonster(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.5f, 0.3f, 0.6f, 1});
    p.FillEllipse(w * 0.5f, h * 0.92f, w * 0.36f, h * 0.05f, Color{0, 0, 0, 0.25f});  // shadow
    // The darker ellipse is larger and set lower than the one over it, so its rim is uneven: at
    // 200 pixels about 2 show at the top, 6 at the sides and 10 at the bottom, which reads as
    // light from above.
    p.FillEllipse(w * 0.5f, h * 0.55f, w * 0.42f, h * 0.38f, Shade(base, 0.6f));
    p.FillEllipse(w * 0.5f, h * 0.53f, w * 0.39f, h * 0.35f, base);
    // Horns.
    p.FillEllipse(w * 0.25f, h * 0.2f, w * 0.06f, h * 0.12f, Shade(base, 0.5f));
    p.FillEllipse(w * 0.75f, h * 0.2f, w * 0.06f, h * 0.12f, Shade(base, 0.5f));
    // Angry eyes and a mouth.
    p.FillEllipse(w * 0.37f, h * 0.45f, w * 0.09f, h * 0.08f, kWhite);
    p.FillEllipse(w * 0.63f, h * 0.45f, w * 0.09f, h * 0.08f, kWhite);
    p.FillEllipse(w * 0.38f, h * 0.47f, w * 0.04f, h * 0.045f, Color{0.8f, 0.05f, 0.05f, 1});
    p.FillEllipse(w * 0.62f, h * 0.47f, w * 0.04f, h * 0.045f, Color{0.8f, 0.05f, 0.05f, 1});
    p.FillRoundRect(w * 0.36f, h * 0.63f, w * 0.28f, h * 0.07f, h * 0.03f, kInk);
    p.DrawText(Label(j), w * 0.5f, h * 0.82f, static_cast<int>(h * 0.13f), kWhite, kInk, w * 0.8f);
}

void DrawBackground(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color top = ReadColor(j, "color", {0.2f, 0.3f, 0.5f, 1});
    // With no second colour given, the lower one is the first at 45% brightness, so one colour in
    // a rule is enough.
    const Color bottom = ReadColor(j, "color2", Shade(top, 0.45f));
    for (int y = 0; y < t.height(); ++y) {
        // The colour depends on the row alone, so it is converted once per row. Set replaces the
        // pixel, and every pixel is written, so the hills and stars have an opaque ground when
        // both colours are opaque.
        const Pixel px = ToPixel(Mix(top, bottom, y / h));
        for (int x = 0; x < t.width(); ++x) t.Set(x, y, px);
    }
    // Soft hills and a few stars: enough shape to tell the backgrounds apart.
    std::uint32_t seed = 1;
    if (auto it = j.find("seed"); it != j.end())
        seed = it->is_number() ? it->get<std::uint32_t>() : static_cast<std::uint32_t>(std::atoi(it->get<std::string>().c_str()));
    for (int i = 0; i < 3; ++i) {
        // The seed moves the hills sideways and changes their widths. Seed 5 gives 5 * 37 % 60 =
        // 5, a shift of 5 pixels at `k` 1, and remainders 2, 0 and 1, so radii of 0.45, 0.35 and
        // 0.40 of the width.
        const float cx = w * (0.15f + 0.35f * i) + (seed * 37 % 60) * k, r = w * (0.35f + 0.05f * ((seed + i) % 3));
        p.FillEllipse(cx, h * (0.95f - 0.04f * i), r, r * 0.5f, Color{Shade(bottom, 0.7f + 0.1f * i).r, Shade(bottom, 0.7f + 0.1f * i).g,
                                                                     Shade(bottom, 0.7f + 0.1f * i).b, 0.8f});
    }
    // The stars come from a sequence started by the seed and not from a random source, so painting
    // again at the same size puts them in the same places. The low 8 bits are shifted away because
    // in a sequence that wraps at a power of two they repeat after few steps.
    std::uint32_t s = seed * 2654435761u;
    for (int i = 0; i < 40; ++i) {
        s = s * 1664525u + 1013904223u;
        const float x = (s >> 8) % t.width();
        s = s * 1664525u + 1013904223u;
        const float y = (s >> 8) % (t.height() / 2);
        p.FillEllipse(x, y, 2.5f * k, 2.5f * k, Color{1, 1, 1, 0.5f});
    }
    p.DrawText(Label(j), w * 0.5f, h * 0.06f, static_cast<int>(28 * k), Color{1, 1, 1, 0.35f}, Color{0, 0, 0, 0.2f}, 0);
}

void DrawButton(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.95f, 0.65f, 0.15f, 1});
    if (j.value("shape", std::string()) == "circle") {
        // A round button: its light lies along the top of the rim, not in a spot of its own.
        const Color light = Shade(base, 1.25f);
        // The round form has its own drawing and returns without a label; a label in its rule is
        // not shown.
        p.FillEllipse(w * 0.5f, h * 0.53f, w * 0.48f, h * 0.46f, Shade(base, 0.55f));
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const float dx = (x + 0.5f - w * 0.5f) / (w * 0.47f), dy = (y + 0.5f - h * 0.48f) / (h * 0.45f);
                // Turns the distance from the ellipse's edge into roughly pixels, negative inside.
                // The coverage then falls from 1 to 0 across one pixel: 0.3 outside gives 0.2, and
                // half a pixel or more inside gives 1. Without it the rim would be jagged.
                const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(w, h) * 0.45f;
                const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cov > 0) p.Blend(x, y, Mix(light, base, std::clamp(y / h, 0.0f, 1.0f)), cov);
            }
        return;
    }
    // Taken from the shorter side, so a wide button keeps round ends that fit its height: 96 by 64
    // gives 19.2.
    const float r = std::min(w, h) * 0.3f;
    p.FillRoundRect(0, 3 * k, w, h - 3 * k, r, Shade(base, 0.55f));
    const Color light = Shade(base, 1.2f);
    p.FillRoundRect(0, 0, w, h - 4 * k, r, [&](int y) { return Mix(light, base, y / h); });
    p.FillRoundRect(w * 0.2f, h * 0.1f, w * 0.6f, h * 0.18f, h * 0.09f, Color{1, 1, 1, 0.35f});
    p.DrawText(Label(j), w * 0.5f, h * 0.48f, static_cast<int>(h * 0.4f), kWhite, kInk, w * 0.9f);
}

void DrawPanel(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color fill = ReadColor(j, "color", {0.98f, 0.94f, 0.84f, 1});
    const Color edge = ReadColor(j, "color2", {0.45f, 0.3f, 0.15f, 1});
    // The inner shape's radius is this less the edge, which keeps the band equally wide round the
    // corners: at 96 pixels the radius is 24, the edge 4 and the inner radius 20.
    const float r = std::min(w, h) * 0.25f;
    const float e = j.value("edge", 4.0f) * k;
    // The whole shape is filled in the edge's colour first; the inside is then either painted over
    // or, for a hollow panel, erased so that what lies behind shows through.
    p.FillRoundRect(0, 0, w, h, r, edge);
    if (j.value("hollow", false)) {
        // A ring round a panel of the same shape (a highlight that leaves the panel seen).
        p.EraseRoundRect(e, e, w - 2 * e, h - 2 * e, std::max(0.0f, r - e));
        return;
    }
    p.FillRoundRect(e, e, w - 2 * e, h - 2 * e, r - e, fill);
}

void DrawIcon(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    // With no colour in the rule, the hue comes from the whole label, not the shortened one.
    // "Sword" and "Swift" are both shown as "Sw" but can still differ in colour.
    const Color base = ReadColor(j, "color", Hsv((Hash(Label(j)) % 360) / 360.0f, 0.55f, 0.85f));
    const std::string shape = j.value("shape", std::string("circle"));
    if (shape == "square") {
        p.FillRoundRect(2 * k, 2 * k, w - 4 * k, h - 4 * k, w * 0.2f, Shade(base, 0.6f));
        p.FillRoundRect(6 * k, 6 * k, w - 12 * k, h - 12 * k, w * 0.16f, base);
    } else {
        p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.47f, h * 0.47f, Shade(base, 0.6f));
        p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.41f, h * 0.41f, base);
        p.FillEllipse(w * 0.42f, h * 0.34f, w * 0.14f, h * 0.09f, Color{1, 1, 1, 0.35f});
    }
    // Short labels only: the first two characters of a long name.
    std::string label;
    const std::size_t keep = j.value("labelChars", 2);
    {
        const std::string full = Label(j);
        std::size_t bytes = 0, count = 0;
        while (bytes < full.size() && count < keep) {
            const unsigned char c = static_cast<unsigned char>(full[bytes]);
            // The first byte of a UTF-8 character tells its length, so the cut never falls inside
            // a character. For "é1a" the first byte 0xC3 shifted by 5 is 6, so 2 bytes, then "1"
            // takes 1: two characters in 3 bytes.
            bytes += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            ++count;
        }
        // A text that ends in the middle of a character can carry `bytes` past its end, hence the
        // limit.
        label = full.substr(0, std::min(bytes, full.size()));
    }
    p.DrawText(label, w * 0.5f, h * 0.52f, static_cast<int>(h * 0.36f), kWhite, kInk, w * 0.8f);
}

// A boulder: overlapping lumps in two greys with a highlight and a crack, so that a stone
// on the board reads as a stone and not as a tile.
void DrawStone(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.55f, 0.55f, 0.52f, 1});
    const Color dark = Shade(base, 0.55f);
    // Both dark lumps go down before the lighter ones. Drawn in pairs, the second dark lump would
    // cut a line across the first light one.
    p.FillEllipse(w * 0.5f, h * 0.58f, w * 0.47f, h * 0.38f, dark);
    p.FillEllipse(w * 0.36f, h * 0.5f, w * 0.3f, h * 0.32f, dark);
    p.FillEllipse(w * 0.5f, h * 0.56f, w * 0.43f, h * 0.33f, base);
    p.FillEllipse(w * 0.37f, h * 0.48f, w * 0.26f, h * 0.27f, base);
    p.FillEllipse(w * 0.66f, h * 0.5f, w * 0.22f, h * 0.22f, Shade(base, 0.85f));
    p.FillEllipse(w * 0.32f, h * 0.36f, w * 0.12f, h * 0.07f, Color{1, 1, 1, 0.4f});
    // The crack is ten small overlapping blocks stepping down to the right: at 128 by 96 from (66,
    // 40) to (80, 66). The lower limit of 1 keeps it visible in small pictures, where 2 * k would
    // be cut to 0.
    for (int i = 0; i < 10; ++i)
        p.FillRect(static_cast<int>(w * (0.52f + 0.012f * i)), static_cast<int>(h * (0.42f + 0.03f * i)), std::max(1, static_cast<int>(2 * k)),
                   std::max(1, static_cast<int>(3 * k)), dark);
}

// A padlock: a shackle over a rounded body with a keyhole.
void DrawLock(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.98f, 0.75f, 0.18f, 1});
    const Color dark = Shade(base, 0.45f);
    const float cx = w * 0.5f, cy = h * 0.4f, rx = w * 0.27f, ry = h * 0.3f, thick = w * 0.09f;
    // The shackle starts as a full dark ellipse. Its inside is cut out, its lower half cleared,
    // the two legs added and the body laid over their ends; the clearing reaches the bottom of the
    // texture, so it has to come before the legs and the body.
    p.FillEllipse(cx, cy, rx, ry, dark);
    // The shackle's opening: cleared above the body.
    for (int y = 0; y < static_cast<int>(h * 0.45f); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float dx = (x + 0.5f - cx) / (rx - thick), dy = (y + 0.5f - cy) / (ry - thick);
            // Set writes a clear pixel in place of the dark one. Blending a clear colour would
            // leave the dark one there.
            if (dx * dx + dy * dy < 1.0f) t.Set(x, y, 0);
        }
    for (int y = static_cast<int>(cy); y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.Set(x, y, 0);
    // The legs run from 40% to about 50% of the height and the body starts at 46%, so they overlap
    // and no gap shows between them.
    p.FillRect(static_cast<int>(cx - rx), static_cast<int>(cy), static_cast<int>(thick), static_cast<int>(h * 0.1f), dark);
    p.FillRect(static_cast<int>(cx + rx - thick), static_cast<int>(cy), static_cast<int>(thick), static_cast<int>(h * 0.1f), dark);
    p.FillRoundRect(w * 0.14f, h * 0.46f, w * 0.72f, h * 0.5f, w * 0.1f, dark);
    p.FillRoundRect(w * 0.18f, h * 0.49f, w * 0.64f, h * 0.44f, w * 0.08f, base);
    p.FillEllipse(cx, h * 0.66f, w * 0.07f, w * 0.07f, dark);
    p.FillRect(static_cast<int>(cx - w * 0.03f), static_cast<int>(h * 0.66f), static_cast<int>(w * 0.06f), static_cast<int>(h * 0.15f), dark);
}

// The close button: a round red plate with a white rim and a white cross, one look on every
// screen.
void DrawClose(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.78f, 0.16f, 0.16f, 1});
    p.FillEllipse(w * 0.5f, h * 0.52f, w * 0.47f, h * 0.46f, Shade(base, 0.5f));  // drop edge
    p.FillEllipse(w * 0.5f, h * 0.48f, w * 0.46f, h * 0.45f, kWhite);
    p.FillEllipse(w * 0.5f, h * 0.48f, w * 0.39f, h * 0.38f, base);
    // Two bars crossing at the middle, drawn by their distance from each diagonal.
    const float cx = w * 0.5f, cy = h * 0.48f, reach = w * 0.17f, half = std::max(1.5f, w * 0.055f);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Only saves work: a pixel this far out has no coverage in the sum below, as `half` is
            // at least 1.5 and the soft end reaches just 0.5 past `reach`.
            if (std::fabs(dx) > reach + half || std::fabs(dy) > reach + half) continue;
            const float d = std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0f);
            const float along = std::max(std::fabs(dx), std::fabs(dy));
            // The first factor softens the bars' long sides, the second their ends. At 72 pixels
            // an offset of (10, 8) is 1.4 from a diagonal and well within reach, so it is fully
            // white; (12.5, 12.5) lies on the diagonal but gets only about 0.24.
            const float cov = std::clamp(half + 0.5f - d, 0.0f, 1.0f) * std::clamp(reach + 0.5f - along, 0.0f, 1.0f);
            if (cov > 0) p.Blend(x, y, kWhite, cov);
        }
}

void DrawDoor(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color wood = ReadColor(j, "color", {0.55f, 0.33f, 0.16f, 1});
    const bool frame = j.value("frame", false);
    if (frame) {
        p.FillRoundRect(0, 0, w, h, w * 0.45f, Shade(wood, 0.6f));
        p.FillRoundRect(w * 0.1f, h * 0.08f, w * 0.8f, h * 0.92f, w * 0.38f, Color{0, 0, 0, 0});
        // Cuts the opening by writing clear pixels, down to the bottom row, so the frame stands
        // open below and whatever lies behind it shows.
        for (int y = static_cast<int>(h * 0.12f); y < t.height(); ++y)
            for (int x = static_cast<int>(w * 0.12f); x < static_cast<int>(w * 0.88f); ++x) t.Set(x, y, 0);
        return;
    }
    // Made taller than the texture so that the lower round corners fall outside it and the door
    // stands on a flat foot. At 160 by 240 the shape is 320 high with a radius of 72, so its lower
    // corners begin at 248.
    p.FillRoundRect(0, 0, w, h + w * 0.5f, w * 0.45f, Shade(wood, 0.7f));
    p.FillRoundRect(w * 0.06f, h * 0.04f, w * 0.88f, h + w * 0.5f, w * 0.4f, wood);
    for (int i = 1; i < 4; ++i) p.FillRect(static_cast<int>(w * 0.06f), static_cast<int>(h * (0.25f * i)), static_cast<int>(w * 0.88f), std::max(1, static_cast<int>(3 * k)), Shade(wood, 0.6f));
    p.FillEllipse(w * 0.78f, h * 0.55f, w * 0.05f, w * 0.05f, Color{0.95f, 0.8f, 0.3f, 1});
    p.DrawText(Label(j), w * 0.5f, h * 0.4f, static_cast<int>(w * 0.3f), kWhite, kInk, w * 0.8f);
}

void DrawAvatar(Texture& t, const nlohmann::json& j, float k) {
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    // As for icons, the label picks the hue when the rule gives no colour, so one name keeps one
    // colour.
    const Color base = ReadColor(j, "color", Hsv((Hash(Label(j)) % 360) / 360.0f, 0.45f, 0.9f));
    p.FillRoundRect(0, 0, w, h, w * 0.2f, Shade(base, 0.6f));
    p.FillRoundRect(4 * k, 4 * k, w - 8 * k, h - 8 * k, w * 0.17f, base);
    p.FillEllipse(w * 0.5f, h * 0.42f, w * 0.26f, h * 0.26f, Color{1, 0.9f, 0.8f, 1});
    p.FillEllipse(w * 0.41f, h * 0.4f, w * 0.04f, h * 0.05f, kInk);
    p.FillEllipse(w * 0.59f, h * 0.4f, w * 0.04f, h * 0.05f, kInk);
    p.DrawText(Label(j), w * 0.5f, h * 0.83f, static_cast<int>(h * 0.2f), kWhite, kInk, w * 0.9f);
}

void DrawSolid(Texture& t, const nlohmann::json& j, float k) {
    const Color c = ReadColor(j, "color", kWhite);
    const std::string shape = j.value("shape", std::string("rect"));
    if (shape == "circle") {
        PlaceholderPainter p(t);
        // The radius stops half a pixel short of the texture's sides.
        p.FillEllipse(t.width() * 0.5f, t.height() * 0.5f, t.width() * 0.5f - 0.5f, t.height() * 0.5f - 0.5f, c);
        return;
    }
    if (shape == "round") {
        PlaceholderPainter p(t);
        p.FillRoundRect(0, 0, float(t.width()), float(t.height()), std::min(t.width(), t.height()) * 0.3f, c);
        return;
    }
    // Reached by "rect" and by any shape not known above. Each pixel is replaced, alpha included,
    // so a half-clear colour gives a half-clear picture.
    std::fill(t.pixels().begin(), t.pixels().end(), ToPixel(c));
}

// A plain rounded plate, or a circle, behind an icon of the set.
void DrawPlate(Texture& t, const nlohmann::json& j, float k) {
    // Carries no label, unlike the other icon shapes, because Paint lays the icon itself over it.
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    const Color base = ReadColor(j, "color", {0.35f, 0.45f, 0.6f, 1});
    if (j.value("shape", std::string("square")) == "circle") {
        p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.47f, h * 0.47f, Shade(base, 0.6f));
        p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.42f, h * 0.42f, base);
        return;
    }
    p.FillRoundRect(0, 0, w, h, std::min(w, h) * 0.2f, Shade(base, 0.6f));
    p.FillRoundRect(4 * k, 4 * k, w - 8 * k, h - 8 * k, std::min(w, h) * 0.17f, base);
}

// A name with no picture: a quiet grey tile that reads as "something belongs here".
void DrawMissing(Texture& t, float k) {
    // Takes no parameters, so a colour or label in such a rule changes nothing; all these tiles
    // look alike.
    PlaceholderPainter p(t);
    const float w = float(t.width()), h = float(t.height());
    p.FillRoundRect(0, 0, w, h, std::min(w, h) * 0.22f, Color{0.45f, 0.47f, 0.5f, 0.9f});
    p.FillRoundRect(5 * k, 5 * k, w - 10 * k, h - 10 * k, std::min(w, h) * 0.18f, Color{0.62f, 0.64f, 0.67f, 0.9f});
}

// A number in a small dark circle at the bottom right: the level of an icon.
void DrawBadge(Texture& t, const std::string& badge) {
    PlaceholderPainter p(t);
    // All measures come from the shorter side, so no `k` is needed. At 96 by 96 the radius is 19.2
    // and the centre 74.88 both ways, which leaves about 2 pixels to the corner's sides.
    const float w = float(t.width()), h = float(t.height()), r = std::min(w, h) * 0.2f;
    const float cx = w - r - std::min(w, h) * 0.02f, cy = h - r - std::min(w, h) * 0.02f;
    p.FillEllipse(cx, cy, r, r, Color{1, 1, 1, 1});
    p.FillEllipse(cx, cy, r * 0.86f, r * 0.86f, Color{0.16f, 0.2f, 0.3f, 1});
    p.DrawText(badge, cx, cy, static_cast<int>(r * 1.3f), kWhite, kInk, r * 1.6f);
}

// Lays the icon over the texture (straight alpha), multiplied by `tint`.
void Stamp(Texture& t, const Texture& icon, int x0, int y0, Color tint) {
    PlaceholderPainter p(t);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const Color c = ToColor(icon.At(x, y));
            if (c.a <= 0) continue;
            // The icon's alpha times the tint's is given as the coverage, with the colour's own
            // alpha at 1, so it is passed just once. A white tint leaves the icon's colours as
            // they are.
            p.Blend(x0 + x, y0 + y, Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.0f}, c.a * tint.a);
        }
}

// Reload doesn't empty this, so a name stays reported after the rules are read again.
std::set<std::string>& Reported() {
    static std::set<std::string> names;
    return names;
}

// Logs a name once in the process: a template typo or a new picture shows up in the log
// without flooding it every frame the picture is drawn again.
void ReportOnce(std::string_view path, const std::string& message) {
    // Keyed by path and not by message: a second, different message for the same path isn't
    // logged.
    if (Reported().insert(std::string(path)).second) Log::Warning(message);
}

// The picture's own size, which becomes the sprite's rect and the base that `k` is measured from.
// The kind sets a default, 64 by 64 for those not listed, and a "size" in the rule overrides it.
Vec2i NominalSize(const nlohmann::json& params) {
    const std::string kind = params.value("kind", std::string("solid"));
    Vec2i size{64, 64};
    if (kind == "tile") size = {128, 128};
    else if (kind == "monster") size = {200, 200};
    else if (kind == "background") size = {750, 1334};
    else if (kind == "button") size = {96, 64};
    else if (kind == "panel") size = {96, 96};
    else if (kind == "door") size = {160, 240};
    else if (kind == "avatar") size = {128, 128};
    else if (kind == "icon" || kind == "missing" || kind == "lock") size = {96, 96};
    else if (kind == "stone") size = {128, 96};
    else if (kind == "close") size = {72, 72};
    return ReadSize(params, size);
}

// The rule's picture at `size` pixels; `k` is that size over the rule's own.
std::shared_ptr<Texture> Paint(const nlohmann::json& params, Vec2i size, float k) {
    // Draw calls this first at the rule's own size with `k` 1; the sprite's redraw calls it later
    // for other sizes. It must depend on its arguments and the shared rules and icon set alone, so
    // that each size shows the same picture.
    const std::string kind = params.value("kind", std::string("solid"));
    auto texture = std::make_shared<Texture>(size.x, size.y, 0);
    const std::string iconName = ReadName(params, "icon");
    const bool plated = params.value("plate", false);
    std::shared_ptr<Texture> icon;
    // Where the icon sits in the room its proportions leave: shares across and down (a
    // pointer's tip at the end its layout places).
    Vec2 align{0.5f, 0.5f};
    if (auto a = params.find("iconAlign"); a != params.end() && a->is_array() && a->size() == 2)
        align = {std::clamp(a->at(0).get<float>(), 0.0f, 1.0f), std::clamp(a->at(1).get<float>(), 0.0f, 1.0f)};
    if (!iconName.empty() && IconSet::IsOpen()) {
        // A plate leaves a margin round the icon; "iconSize" is the share of the texture it takes.
        const float share = params.value("iconSize", plated ? 0.78f : 1.0f);
        // A 96 pixel plate leaves a room of 96 * 0.78 = 74.88, rounded to 75. The limit of 1 keeps
        // a tiny picture from asking for an icon of no size.
        Vec2i room{std::max(1, static_cast<int>(std::lround(size.x * share))), std::max(1, static_cast<int>(std::lround(size.y * share)))};
        // For a 120 by 60 picture aligned to {1, 0.5} the room shrinks to 60 by 60, which leaves
        // 60 pixels across for the alignment to share out; the icon then starts at x = 60.
        if (align != Vec2{0.5f, 0.5f}) room.x = room.y = std::min(room.x, room.y);  // the set's icons are square
        icon = IconSet::Draw(iconName, room.x, room.y);
    }
    // With no icon named, the set not open or no drawing returned, the rule's kind decides the
    // shape, so a sprite still shows something.
    if (icon) {
        if (plated) DrawPlate(*texture, params, k);
        // Alignment is a share of the space left over: a 75 pixel icon in 96 leaves 21, and 0.5 of
        // that is 10.5, which lround takes to 11. The plate has to be drawn before this or it
        // would hide the icon.
        Stamp(*texture, *icon, static_cast<int>(std::lround((size.x - icon->width()) * align.x)),
              static_cast<int>(std::lround((size.y - icon->height()) * align.y)), ReadColor(params, "tint", kWhite));
    } else if (kind == "tile") DrawTile(*texture, params, k);
    else if (kind == "monster") DrawMonster(*texture, params, k);
    else if (kind == "background") DrawBackground(*texture, params, k);
    else if (kind == "button") DrawButton(*texture, params, k);
    else if (kind == "panel") DrawPanel(*texture, params, k);
    else if (kind == "door") DrawDoor(*texture, params, k);
    else if (kind == "avatar") DrawAvatar(*texture, params, k);
    else if (kind == "icon") DrawIcon(*texture, params, k);
    else if (kind == "stone") DrawStone(*texture, params, k);
    else if (kind == "lock") DrawLock(*texture, params, k);
    else if (kind == "close") DrawClose(*texture, params, k);
    else if (kind == "missing") DrawMissing(*texture, k);
    else DrawSolid(*texture, params, k);
    // Drawn last so that it lies over either an icon or a shape. ReadName ignores anything but
    // text, so a badge written as a bare number isn't shown.
    if (const std::string badge = ReadName(params, "badge"); !badge.empty()) DrawBadge(*texture, badge);
    texture->MarkChanged();
    return texture;
}

}  // namespace

// Gives nullptr both when no rule fits, quietly, and when the rule's parameters can't be used,
// with an error logged. The sprite comes back non-const because the loader still sets its name.
std::shared_ptr<Sprite> SpritePlaceholders::Draw(std::string_view path) {
    nlohmann::json params;
    if (!Match(path, params)) return nullptr;
    try {
        const std::string kind = params.value("kind", std::string("solid"));
        if (kind == "missing")
            ReportOnce(path, "SpritePlaceholders: no picture for the sprite \"" + std::string(path) + "\"; drawn as a plain tile");
        else if (const std::string icon = ReadName(params, "icon"); params.contains("icon") && IconSet::IsOpen() && !IconSet::Has(icon))
            ReportOnce(path, (icon.empty() ? std::string("SpritePlaceholders: the rules' map names no icon") : "SpritePlaceholders: the icon set has no icon \"" + icon + "\"") +
                                 " for the sprite \"" + std::string(path) + "\"; drawn as a stand-in");
        const Vec2i size = NominalSize(params);
        // Painting once at its own size shows up a bad parameter here, where it is logged with the
        // path, before any redraw is set up.
        auto texture = Paint(params, size, 1.0f);
        // The rect covers the whole texture, as SetRedraw requires of a sprite that is drawn
        // again.
        auto sprite = std::make_shared<Sprite>(texture, Rect{0, 0, float(size.x), float(size.y)}, Vec2{0.5f, 0.5f}, ReadBorder(params));
        // A plain colour looks the same at every size: only shapes are drawn again.
        const bool plain = kind == "solid" && params.value("shape", std::string("rect")) == "rect" && !params.contains("icon");
        // The closure takes the parameters over, so nothing may read `params` after this. Map and
        // palette names in them are still unresolved and are looked up in the shared rules at each
        // redraw.
        if (!plain)
            sprite->SetRedraw([params = std::move(params), size](Vec2i at) -> std::shared_ptr<Texture> {
                try {
                    // `k` follows the width alone: a button 96 wide drawn at 192 gets 2, whatever
                    // its height.
                    return Paint(params, at, static_cast<float>(at.x) / static_cast<float>(size.x));
                } catch (const std::exception&) {
                    // Sprite::TextureFor answers a null picture with the sprite's own texture, so
                    // the sprite stays visible, only stretched.
                    return nullptr;  // drawn at its own size already, where a fault was logged
                }
            });
        return sprite;
    } catch (const std::exception& e) {
        Log::Error("SpritePlaceholders: rule for \"" + std::string(path) + "\" is unusable: " + e.what());
        return nullptr;
    }
}

// Tells what a path would show without painting anything. The label is left empty when the icon is
// drawn, because the icon takes the place of the shape that carries the label.
SpritePlaceholders::Look SpritePlaceholders::Describe(std::string_view path) {
    Look look;
    nlohmann::json params;
    if (!Match(path, params)) return look;
    look.matched = true;
    try {
        look.kind = params.value("kind", std::string("solid"));
        look.icon = ReadName(params, "icon");
        look.iconDrawn = !look.icon.empty() && IconSet::Has(look.icon);
        look.label = look.iconDrawn ? std::string() : Label(params);
        look.badge = ReadName(params, "badge");
    } catch (const std::exception&) {
        // Fields filled before the exception keep their values, so `matched` has to be checked
        // before the others are used.
        look.matched = false;
    }
    return look;
}

Float4 SpritePlaceholders::BorderFor(std::string_view path) {
    nlohmann::json params;
    if (!Match(path, params)) return {};
    try {
        return ReadBorder(params);
    } catch (const std::exception&) {
        return {};
    }
}

// Also sets off the background reading of the icons, so an early call gives the set time to load
// before the first picture needs it.
void SpritePlaceholders::Preload() { LoadRules(); }

// Only empties; the file is read again when the next path is matched or Preload is called. The
// icon set is closed with it because LoadRules opens it for the names the new rules hold. Sprites
// already made keep their textures.
void SpritePlaceholders::Reload() {
    TheRules() = Rules{};
    IconSet::Close();
}

}  // namespace engine

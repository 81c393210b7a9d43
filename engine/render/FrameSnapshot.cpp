/*
 * Works out how much of a new frame differs from the last one taken. Unchanged is the cheap test
 * and needs no draw list; Matches compares a list with the kept copy place by place; Changes, when
 * that fails, lines up the two command sequences and turns the unpaired commands into rectangles
 * on a tile grid. Changes leaves its descriptions of the new commands behind, and a Take of the
 * same list adopts them.
 */
#include "engine/render/FrameSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Exact, with no tolerance: the smallest move counts as a difference, and a NaN makes a transform
// unequal even to itself, so its command counts as changed.
bool SameAffine(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// How far ahead the comparison looks for a drawing that was added or removed before the
// next one that stayed (a shot appearing among the board's tiles).
constexpr std::size_t kLookAhead = 48;

}  // namespace

// Holds the texture by uid and version and the material by weak pointer, so a kept command keeps
// neither of them alive.
FrameSnapshot::Command FrameSnapshot::Describe(const DrawList& list, const DrawCommand& c) {
    Command k;
    k.textureUid = c.texture ? c.texture->uid() : 0;
    k.textureVersion = c.texture ? c.texture->version() : 0;
    k.material = c.material;
    // Kept beside the weak pointer because a freed material and no material both lock to null; the
    // address tells them apart.
    k.materialAddress = c.material.get();
    k.materialVersion = c.material ? c.material->version() : 0;
    k.firstIndex = c.firstIndex;
    k.indexCount = c.indexCount;
    k.clipped = c.clipped;
    k.clip = c.clip;
    k.localToScreen = c.localToScreen;
    const DrawGeometry g = c.geometry.known ? c.geometry : GeometryOf(list, c);
    k.geometryHash = g.hash;
    // Cuts the bounds to the clip: x from 10 to 110 under a clip from 50 to 70 gives x 50, width
    // 20. When nothing is left, the bounds stay as constructed.
    if (c.indexCount > 0) {
        float x0 = g.bounds.x, y0 = g.bounds.y, x1 = g.bounds.x + g.bounds.width, y1 = g.bounds.y + g.bounds.height;
        if (c.clipped) {
            x0 = std::max(x0, c.clip.x);
            y0 = std::max(y0, c.clip.y);
            x1 = std::min(x1, c.clip.x + c.clip.width);
            y1 = std::min(y1, c.clip.y + c.clip.height);
        }
        if (x1 > x0 && y1 > y0) k.bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    return k;
}

bool FrameSnapshot::SameState(const Command& kept, const DrawCommand& now) const {
    const std::uint64_t uid = now.texture ? now.texture->uid() : 0;
    const std::uint32_t version = now.texture ? now.texture->version() : 0;
    if (kept.textureUid != uid || kept.textureVersion != version) return false;
    const Material* m = now.material.get();
    // The address alone could be a new material where a freed one stood.
    if (kept.materialAddress != m || (m && (kept.material.lock().get() != m || kept.materialVersion != m->version())))
        return false;
    // The clip rectangle counts only while clipping is on, so a leftover value in an unclipped
    // command makes no difference.
    return kept.indexCount == now.indexCount && kept.clipped == now.clipped && (!now.clipped || kept.clip == now.clip) &&
           SameAffine(kept.localToScreen, now.localToScreen);
}

bool FrameSnapshot::SameAs(const Command& kept, const DrawList& list, const DrawCommand& now, const Command& nowDescribed) const {
    // The hash rejects most different drawings cheaply, but equal hashes prove nothing, so the
    // vertices are compared too. SameState has already found the index counts equal, which the
    // loop relies on.
    if (kept.geometryHash != nowDescribed.geometryHash || !SameState(kept, now)) return false;
    for (std::uint32_t i = 0; i < now.indexCount; ++i)
        if (!SameBytes(m_vertices[m_indices[kept.firstIndex + i]], list.vertices[list.indices[now.firstIndex + i]])) return false;
    return true;
}

bool FrameSnapshot::Matches(const DrawList& list, Vec2i screen, const Rect& viewport) const {
    if (!m_valid || !(m_screen == screen) || !(m_viewport == viewport) || !(m_clear == list.clearColor)) return false;
    // Equal sizes come first: the byte comparisons below read as many elements from the list as
    // the snapshot holds.
    if (m_vertices.size() != list.vertices.size() || m_indices.size() != list.indices.size() ||
        m_commands.size() != list.commands.size())
        return false;
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        if (!SameState(m_commands[i], list.commands[i]) || m_commands[i].firstIndex != list.commands[i].firstIndex) return false;
    // (An empty list has no storage to compare: memcmp must not see its null pointer.)
    return (m_indices.empty() || std::memcmp(m_indices.data(), list.indices.data(), m_indices.size() * sizeof(std::uint32_t)) == 0) &&
           (m_vertices.empty() || std::memcmp(m_vertices.data(), list.vertices.data(), m_vertices.size() * sizeof(DrawVertex)) == 0);
}

bool FrameSnapshot::Changes(const DrawList& list, Vec2i screen, const Rect& viewport, std::vector<Rect>& changed) const {
    changed.clear();
    // Matches tests these as well, but its plain false could not tell a full redraw from a partial
    // one.
    if (!m_valid || !(m_screen == screen) || !(m_viewport == viewport) || !(m_clear == list.clearColor)) return false;
    if (Matches(list, screen, viewport)) return true;

    // Drawings kept in the same order draw every pixel the same way, whatever was added or
    // removed around them: only what is unmatched on either side can change a pixel.
    const int cols = (screen.x + kTile - 1) / kTile, rows = (screen.y + kTile - 1) / kTile;
    std::vector<std::uint8_t> tiles(static_cast<std::size_t>(cols) * rows, 0);
    // Drawing rounds to whole output pixels, and the rectangles are rounded onto the output
    // again: a margin of a few output pixels around what changed holds both.
    const float scale = std::min({1.0f, viewport.width / static_cast<float>(std::max(screen.x, 1)),
                                  viewport.height / static_cast<float>(std::max(screen.y, 1))});
    // In screen pixels: 3 at full size or larger, 5 when the output is half the screen's size. The
    // 0.01 keeps a zero-sized viewport from dividing by zero.
    const float margin = 1.0f + 2.0f / std::max(scale, 0.01f);
    auto mark = [&](const Rect& b) {
        if (b.width <= 0 || b.height <= 0) return;
        // With a margin of 3, bounds from 64 to 96 mark columns 1 to 3 (61 / 32 and 99 / 32,
        // rounded down). Bounds wholly off the screen end up with first above last and mark
        // nothing.
        const int c0 = std::max(0, static_cast<int>(std::floor((b.x - margin) / kTile)));
        const int r0 = std::max(0, static_cast<int>(std::floor((b.y - margin) / kTile)));
        const int c1 = std::min(cols - 1, static_cast<int>(std::floor((b.x + b.width + margin) / kTile)));
        const int r1 = std::min(rows - 1, static_cast<int>(std::floor((b.y + b.height + margin) / kTile)));
        if (c0 > c1 || r0 > r1) return;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) tiles[static_cast<std::size_t>(r) * cols + c] = 1;
    };
    std::vector<Command>& now = m_described;
    now.clear();
    now.reserve(list.commands.size());
    for (const DrawCommand& c : list.commands) now.push_back(Describe(list, c));
    m_describedFor = ShapeOf(list);
    auto same = [&](std::size_t i, std::size_t j) { return SameAs(m_commands[i], list, list.commands[j], now[j]); };
    std::size_t i = 0, j = 0;
    const std::size_t nOld = m_commands.size(), nNew = now.size();
    // Greedy pairing in order. Kept A B C against new A X B C: A pairs, B differs from X, and at
    // distance 1 B is found again, so only X is marked. A poorer pairing only marks more tiles, as
    // whatever is left unpaired gets marked.
    while (i < nOld && j < nNew) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        bool resumed = false;
        for (std::size_t d = 1; d <= kLookAhead && !resumed; ++d) {
            if (j + d < nNew && same(i, j + d)) {
                for (std::size_t k = j; k < j + d; ++k) mark(now[k].bounds);
                j += d;
                resumed = true;
            } else if (i + d < nOld && same(i + d, j)) {
                for (std::size_t k = i; k < i + d; ++k) mark(m_commands[k].bounds);
                i += d;
                resumed = true;
            }
        }
        // Neither side turns up again within reach, as when a drawing moved or altered in place:
        // both its old and its new area are marked.
        if (!resumed) {
            mark(m_commands[i++].bounds);
            mark(now[j++].bounds);
        }
    }
    // One list has run out; what remains of the other was removed from the end or added there.
    for (; i < nOld; ++i) mark(m_commands[i].bounds);
    for (; j < nNew; ++j) mark(now[j].bounds);

    // Runs of marked tiles along each row; a run with the same ends as one in the row below
    // grows that rectangle instead.
    struct Open {
        int c0, c1, r0, r1;
    };
    // `open` holds the rectangles that reach the previous row, `next` those that reach the current
    // one.
    std::vector<Open> open, next;
    auto emit = [&](const Open& o) {
        const float x = static_cast<float>(o.c0 * kTile), y = static_cast<float>(o.r0 * kTile);
        // Tiles can stick out past the screen's right and top edges; the rectangle is cut there.
        const float x1 = std::min(static_cast<float>((o.c1 + 1) * kTile), static_cast<float>(screen.x));
        const float y1 = std::min(static_cast<float>((o.r1 + 1) * kTile), static_cast<float>(screen.y));
        changed.push_back({x, y, x1 - x, y1 - y});
    };
    // Columns 2 to 4 marked in rows 0 and 1, then 2 to 5 in row 2, give two rectangles: 96 × 64 at
    // (64, 0) and 128 × 32 at (64, 64).
    for (int r = 0; r < rows; ++r) {
        next.clear();
        for (int c = 0; c < cols;) {
            if (!tiles[static_cast<std::size_t>(r) * cols + c]) {
                ++c;
                continue;
            }
            int e = c;
            while (e + 1 < cols && tiles[static_cast<std::size_t>(r) * cols + e + 1]) ++e;
            auto it = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c && o.c1 == e; });
            if (it != open.end()) {
                it->r1 = r;
                next.push_back(*it);
                // Copied into `next` first, since erasing invalidates the iterator. What stays in
                // `open` after the row did not continue and is emitted below.
                open.erase(it);
            } else {
                next.push_back({c, e, r, r});
            }
            c = e + 1;
        }
        for (const Open& o : open) emit(o);
        open.swap(next);
    }
    for (const Open& o : open) emit(o);
    return true;
}

// False does not mean the picture differs: the counter also moves for changes that may not show,
// and then a list has to be compared.
bool FrameSnapshot::Unchanged(Vec2i screen, const Rect& viewport) const {
    return m_valid && m_changes != 0 && m_changes == PictureChanges::Count() && m_screen == screen && m_viewport == viewport &&
           m_safeArea == Screen::safeArea();
}

void FrameSnapshot::Take(const DrawList& list, Vec2i screen, const Rect& viewport, std::uint64_t changes) {
    m_valid = true;
    m_changes = changes;
    m_safeArea = Screen::safeArea();
    m_screen = screen;
    m_viewport = viewport;
    m_clear = list.clearColor;
    m_vertices.assign(list.vertices.begin(), list.vertices.end());
    m_indices.assign(list.indices.begin(), list.indices.end());
    // Same list object, generation and sizes: the descriptions Changes made still fit. Otherwise,
    // as when no comparison came first, each command is described here.
    if (list.generation != 0 && m_describedFor == ShapeOf(list)) {
        m_commands.swap(m_described);
    } else {
        m_commands.clear();
        m_commands.reserve(list.commands.size());
        for (const DrawCommand& c : list.commands) m_commands.push_back(Describe(list, c));
    }
    // After the swap this holds the previous frame's commands. The shape is reset with it, or a
    // later Take could accept the emptied descriptions as its own.
    m_described.clear();
    m_describedFor = {};
}

}  // namespace engine

// Sprite: a region of a texture drawn by UI images, with its pivot and the borders that
// nine-slice drawing keeps unstretched.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/runtime/Math.h"

namespace engine {

class Texture;
class Sprite;

// One drawn size of a redrawable sprite, in the cache every sprite shares.
struct SizedPicture {
    const Sprite* owner;
    Vec2i steps;
    std::shared_ptr<const Texture> texture;
    std::int64_t pixels;
    std::int64_t usedFrame;  // Time::frameCount when last asked for
};

// Loaded by path with Resources::Load<Sprite>("image/tower/05") (or Sprite::Load): a PNG at
// that path under the assets folder wins; otherwise a placeholder is drawn by the rules of
// assets/sprites.json; a path no rule matches gives nullptr. Textures load the same way
// with Resources::Load<Texture>.
class Sprite {
public:
    // `rect` in texture pixels, x/y of its top-left corner; `border` left, bottom, right, top
    // in pixels.
    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, Float4 border = {});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    // A sprite of the whole texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                                Float4 border = {});
    static std::shared_ptr<const Sprite> Load(std::string_view path);

    const std::shared_ptr<const Texture>& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }
    Vec2 size() const { return {m_rect.width, m_rect.height}; }
    Vec2 pivot() const { return m_pivot; }
    Float4 border() const { return m_border; }
    bool hasBorder() const { return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Texture coordinates of the rect: left, top, right, bottom (v grows downwards).
    Float4 uv() const;

    // A picture the engine draws itself (a stand-in, an icon of the set) draws again at any
    // pixel size, so that the screen shows it 1:1 instead of stretched or shrunk: `redraw`
    // paints the whole sprite at that size (its rect must cover its texture).
    using Redraw = std::function<std::shared_ptr<Texture>(Vec2i size)>;
    void SetRedraw(Redraw redraw) { m_redraw = std::move(redraw); }
    bool redrawable() const { return static_cast<bool>(m_redraw); }
    // The texture to draw the sprite with over `screenPixels` (its size on the screen): its
    // own texture, or for a redrawable sprite the picture drawn at the first size step
    // (steps of 2^¼, across and down apart) at or above that size. Each is drawn once and kept
    // while it is among the sizes last used: every sprite's sizes together stay within
    // kSizedPixelsKept, the least recently used going first (never one used this frame).
    std::shared_ptr<const Texture> TextureFor(Vec2 screenPixels) const;
    static constexpr std::int64_t kSizedPixelsKept = 4 << 20;  // 16 MiB of pixels
    // The pixels of every sprite's drawn sizes kept now.
    static std::int64_t SizedPixels();
    // The size steps TextureFor takes for that many screen pixels (0, 0: the sprite's own size).
    Vec2i SizeStepsFor(Vec2 screenPixels) const;

private:
    std::shared_ptr<const Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot;
    Float4 m_border;
    std::string m_name;
    Redraw m_redraw;
    // Drops one of its drawn sizes from the shared cache.
    void Forget(std::list<SizedPicture>::iterator picture) const;
    // Its drawn sizes in the shared cache, the last used first; a few are kept (a scaling
    // tween passes many).
    mutable std::vector<std::list<SizedPicture>::iterator> m_sized;
};

// Makes sprites and textures loadable through Resources (done on first use; safe to repeat).
void InstallSpriteLoaders();

}  // namespace engine

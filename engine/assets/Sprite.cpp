#include "engine/assets/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

// Every redrawable sprite's drawn sizes, the last used first. Made once and never freed:
// sprites held by other objects of static lifetime leave it as they go.
struct SizedCache {
    std::list<SizedPicture> pictures;
    std::int64_t pixels = 0;
};
SizedCache& Sized() {
    static SizedCache* cache = new SizedCache;
    return *cache;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, Float4 border)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_border(border) {}

Sprite::~Sprite() {
    SizedCache& cache = Sized();
    for (const auto picture : m_sized) {
        cache.pixels -= picture->pixels;
        cache.pictures.erase(picture);
    }
}

std::int64_t Sprite::SizedPixels() { return Sized().pixels; }

void Sprite::Forget(std::list<SizedPicture>::iterator picture) const {
    std::erase(m_sized, picture);
    SizedCache& cache = Sized();
    cache.pixels -= picture->pixels;
    cache.pictures.erase(picture);
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Vec2 pivot, Float4 border) {
    if (!texture) return nullptr;
    const Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), r, pivot, border);
}

Float4 Sprite::uv() const {
    if (!m_texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    return {m_rect.x / w, m_rect.y / h, (m_rect.x + m_rect.width) / w, (m_rect.y + m_rect.height) / h};
}

namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kSmallestStep = -4 * kStepsPerOctave;  // 1/16 of the sprite's size
constexpr int kLargestStep = 5 * kStepsPerOctave;    // 32 times it (a dot stretched into a bubble)
// Sizes are kept up to a count and a pixel budget: a bubble stretched round texts of many
// lengths in a battle shows at a score of sizes, and one drawn anew each frame costs more
// than the memory of keeping it.
constexpr std::size_t kSizesKept = 48;
constexpr std::int64_t kPixelsKept = 1 << 20;  // of one sprite
constexpr int kLargestSide = 2048;

int StepFor(float shown, float own) {
    const float scale = own > 0 ? shown / own : 0.0f;
    if (!(scale > 0)) return 0;
    // A hair over a step stays on it: layout arithmetic lands a 1:1 picture at 1.00001.
    const int step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f));
    return std::clamp(step, kSmallestStep, kLargestStep);
}

}  // namespace

Vec2i Sprite::SizeStepsFor(Vec2 screenPixels) const {
    if (!m_redraw) return {0, 0};
    return {StepFor(screenPixels.x, m_rect.width), StepFor(screenPixels.y, m_rect.height)};
}

std::shared_ptr<const Texture> Sprite::TextureFor(Vec2 screenPixels) const {
    const Vec2i steps = SizeStepsFor(screenPixels);
    if (steps.x == 0 && steps.y == 0) return m_texture;
    SizedCache& cache = Sized();
    const std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < m_sized.size(); ++i)
        if (m_sized[i]->steps == steps) {
            const auto at = m_sized.begin() + static_cast<std::ptrdiff_t>(i);
            std::rotate(m_sized.begin(), at, at + 1);
            const auto picture = m_sized.front();
            cache.pictures.splice(cache.pictures.begin(), cache.pictures, picture);
            picture->usedFrame = frame;
            return picture->texture;
        }
    const auto side = [](float own, int step) {
        return std::clamp(static_cast<int>(std::lround(own * std::exp2(static_cast<float>(step) / kStepsPerOctave))), 1, kLargestSide);
    };
    std::shared_ptr<const Texture> drawn = m_redraw({side(m_rect.width, steps.x), side(m_rect.height, steps.y)});
    if (!drawn) return m_texture;
    const std::int64_t pixels = static_cast<std::int64_t>(drawn->width()) * drawn->height();
    cache.pictures.push_front({this, steps, drawn, pixels, frame});
    cache.pixels += pixels;
    m_sized.insert(m_sized.begin(), cache.pictures.begin());
    std::int64_t kept = 0;
    for (const auto picture : m_sized) kept += picture->pixels;
    while (m_sized.size() > 1 && (m_sized.size() > kSizesKept || kept > kPixelsKept)) {
        kept -= m_sized.back()->pixels;
        Forget(m_sized.back());
    }
    // Over the shared budget, the sizes no frame has asked for longest go; what this frame
    // shows stays, even over it (drawing it again each frame would cost far more).
    while (cache.pixels > kSizedPixelsKept && cache.pictures.back().usedFrame != frame) {
        const auto oldest = std::prev(cache.pictures.end());
        oldest->owner->Forget(oldest);
    }
    return drawn;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
    InstallSpriteLoaders();
    return Resources::Load<Sprite>(path);
}

void InstallSpriteLoaders() {
    static const bool installed = [] {
        Resources::RegisterLoader<Texture>([](std::string_view path) -> std::shared_ptr<const Texture> {
            if (auto file = Resources::Locate(path, ".png"))
                if (auto texture = Texture::LoadFile(*file)) return texture;
            if (auto drawn = SpritePlaceholders::Draw(path)) return drawn->texture();
            return nullptr;
        });
        Resources::RegisterLoader<Sprite>([](std::string_view path) -> std::shared_ptr<const Sprite> {
            std::shared_ptr<Sprite> sprite;
            if (auto file = Resources::Locate(path, ".png"))
                if (auto texture = Texture::LoadFile(*file))  // a damaged file is logged
                    sprite = std::make_shared<Sprite>(texture, Rect{0, 0, float(texture->width()), float(texture->height())},
                                                      Vec2{0.5f, 0.5f}, SpritePlaceholders::BorderFor(path));
            if (!sprite) sprite = SpritePlaceholders::Draw(path);
            if (sprite) sprite->SetName(std::string(path));
            return sprite;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace engine

#include "engine/assets/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, Float4 border)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_border(border) {}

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

/*
 * Makes textures from image files and SVG text and writes them out as PNG. Both loaders end in
 * FromSurface, which brings whatever format was decoded to 32-bit ARGB, the layout SavePng hands
 * back to SDL.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Starts at 1, which leaves 0 free to stand for "no texture" in frame comparisons. Atomic, so two
// threads cannot draw the same uid.
std::atomic<std::uint64_t>& Uids() {
    static std::atomic<std::uint64_t> next{1};
    return next;
}

std::uint64_t NextUid() { return Uids()++; }

}  // namespace

// The counter holds the next uid: after three textures it stands at 4, giving 3. Destroyed
// textures still count.
std::uint64_t Texture::MadeCount() { return Uids().load() - 1; }

// The pixel count uses the clamped members, not the arguments, so both sizes must be declared
// before m_pixels.
Texture::Texture(int width, int height, Pixel fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_uid(NextUid()),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

// Scans the pixels once per version and answers from the cached result until the version moves.
bool Texture::IsOpaque() const {
    if (m_opaqueVersion != m_version) {
        m_opaque = std::all_of(m_pixels.begin(), m_pixels.end(), [](Pixel p) { return PixelA(p) == 0xFF; });
        m_opaqueVersion = m_version;
    }
    return m_opaque;
}

namespace {

// Takes the surface and gives its pixels as a texture; `what` names it in a logged failure.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& what) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        Log::Error("Texture: cannot convert " + what + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(argb->w, argb->h);
    SDL_LockSurface(argb);
    // Row by row, because a surface's pitch may be wider than its pixels while the texture's rows
    // are packed.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&texture->pixels()[static_cast<std::size_t>(y) * argb->w],
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error("Texture: cannot read " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, file.string());
}

std::shared_ptr<Texture> Texture::FromSvg(std::string_view svg, int width, int height) {
    // The stream reads the caller's bytes in place, so they must last until it is closed.
    SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!in) return nullptr;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(in, std::max(width, 1), std::max(height, 1));
    SDL_RWclose(in);
    if (!loaded) {
        Log::Error(std::string("Texture: cannot draw an SVG picture: ") + IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, "an SVG picture");
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    // The surface borrows the texture's pixels, so freeing it leaves them alone. The const_cast
    // only suits SDL's signature; saving just reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(m_pixels.data()), m_width, m_height, 32,
                                                              m_width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Texture: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error("Texture: cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine

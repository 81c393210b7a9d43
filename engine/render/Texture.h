// Texture: an image in main memory (straight-alpha ARGB pixels, top row first) that the
// backends upload and redraw from; sprites, glyph atlases and screenshots are textures.
#pragma once

#include "engine/runtime/PictureChanges.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

// 0xAARRGGBB, the byte order SDL calls ARGB8888 on a little-endian machine.
using Pixel = std::uint32_t;

constexpr Pixel PackPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (Pixel(a) << 24) | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr std::uint8_t PixelA(Pixel p) { return std::uint8_t(p >> 24); }
constexpr std::uint8_t PixelR(Pixel p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t PixelG(Pixel p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t PixelB(Pixel p) { return std::uint8_t(p); }
// Inline: placeholder art blends through them once per pixel and shape.
inline Pixel ToPixel(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>((v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v) * 255.0f + 0.5f); };
    return PackPixel(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}
inline Color ToColor(Pixel p) { return {PixelR(p) / 255.0f, PixelG(p) / 255.0f, PixelB(p) / 255.0f, PixelA(p) / 255.0f}; }

// Backends keep one device texture per Texture, keyed by uid(), and upload it again when
// version() has moved on. Change pixels only through pixels() followed by MarkChanged().
class Texture {
public:
    Texture(int width, int height, Pixel fill = 0);

    // Textures alive in the process (memory figures, leak checks).
    static std::size_t LiveCount() { return Tally::live; }
    // Textures made so far, copies not counted: what a frame adds is the pictures, glyph
    // atlases and sizes it drew anew.
    static std::uint64_t MadeCount();

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint64_t uid() const { return m_uid; }
    std::uint32_t version() const { return m_version; }
    void MarkChanged() {
        ++m_version;
        PictureChanges::Note();
    }

    std::vector<Pixel>& pixels() { return m_pixels; }
    const std::vector<Pixel>& pixels() const { return m_pixels; }
    // Every pixel fully opaque (worked out once per version).
    bool IsOpaque() const;
    Pixel At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, Pixel p) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = p; }

    // PNG (or any format SDL_image reads); nullptr when the file cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // An SVG document rasterised at width × height pixels; nullptr (logged) when it cannot be.
    static std::shared_ptr<Texture> FromSvg(std::string_view svg, int width, int height);
    bool SavePng(const std::filesystem::path& file) const;

private:
    // Counts every texture object, copies and moved-from ones included, without taking the
    // copy and move operations away from the class.
    struct Tally {
        static inline std::atomic<std::size_t> live{0};
        Tally() { ++live; }
        Tally(const Tally&) { ++live; }
        Tally& operator=(const Tally&) { return *this; }
        ~Tally() { --live; }
    };
    Tally m_tally;
    int m_width;
    int m_height;
    std::uint64_t m_uid;
    std::uint32_t m_version = 1;
    std::vector<Pixel> m_pixels;
    mutable std::uint32_t m_opaqueVersion = 0;  // 0: not worked out
    mutable bool m_opaque = false;
};

}  // namespace engine

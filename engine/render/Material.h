// Material: how a graphic is drawn: a shader name the backends know, with named float and
// four-float parameters that game code sets and the renderer reads.
#pragma once

#include "engine/runtime/PictureChanges.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Float4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr bool operator==(const Float4&) const = default;
};

// Shaders the renderer knows. Any other name draws like the default.
namespace shaders {
inline constexpr std::string_view kDefault = "UI/Default";
// Darkens the graphic except inside a screen rectangle: "_MaskCull" (left, bottom, right,
// top in screen pixels, origin at the bottom left) while "_bNeedSet" is 1.
inline constexpr std::string_view kSpotlightRect = "UI/SpotlightRect";
// Darkens the graphic except inside a circle: "_Center" (x, y in the graphic's parent's
// local units) and "_Silder" the lit disc's width in the same units.
inline constexpr std::string_view kSpotlightCircle = "UI/SpotlightCircle";
}  // namespace shaders

class Material {
public:
    explicit Material(std::string shader = std::string(shaders::kDefault)) : m_shader(std::move(shader)) {}

    const std::string& shader() const { return m_shader; }
    void SetShader(std::string shader) {
        if (shader != m_shader) Changed();
        m_shader = std::move(shader);
    }

    void SetFloat(std::string_view name, float value) {
        auto [it, added] = m_floats.try_emplace(std::string(name), value);
        if (added || it->second != value) Changed();
        it->second = value;
    }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? fallback : it->second;
    }
    void SetVector(std::string_view name, Float4 value) {
        auto [it, added] = m_vectors.try_emplace(std::string(name), value);
        if (added || !(it->second == value)) Changed();
        it->second = value;
    }
    Float4 GetVector(std::string_view name, Float4 fallback = {}) const {
        auto it = m_vectors.find(name);
        return it == m_vectors.end() ? fallback : it->second;
    }
    bool HasProperty(std::string_view name) const {
        return m_floats.find(name) != m_floats.end() || m_vectors.find(name) != m_vectors.end();
    }
    bool IsDefault() const { return m_shader == shaders::kDefault; }
    // Moves on with every change of the shader or a parameter: a renderer that skips
    // unchanged frames compares it.
    std::uint32_t version() const { return m_version; }

private:
    std::string m_shader;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Float4, std::less<>> m_vectors;
    void Changed() {
        ++m_version;
        PictureChanges::Note();
    }
    std::uint32_t m_version = 0;
};

}  // namespace engine

/*
 * Answers the canvas match from the renderer's screen size, digests files and rounds floats. The
 * match is worked out on demand and kept in one file-level variable, which GetScreenMatch fills
 * through ScreenMatchFor and ResetScreenMatch marks as uncomputed again. The digest and the
 * rounding share no state with it.
 */
#include "core/Utils.h"

#include <cmath>
#include <stdexcept>

#include "engine/crypto/Digest.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace {
float s_screenMatch = -1.0f;  // below -0.5: not computed yet
}

float Utils::GetScreenMatch() {
    if (s_screenMatch < -0.5f) {
        engine::Application* app = engine::Application::Current();
        const engine::Vec2i size = app ? app->renderer().ScreenSize() : engine::Vec2i{0, 0};
        if (size.x <= 0 || size.y <= 0) {
            // No screen yet: answer for the templates' portrait layout, and ask again next time.
            engine::Log::Warning("Utils::GetScreenMatch: no screen size yet");
            return 0.0f;
        }
        s_screenMatch = ScreenMatchFor(static_cast<float>(size.x), static_cast<float>(size.y));
    }
    return s_screenMatch;
}

void Utils::ResetScreenMatch() { s_screenMatch = -1.0f; }

float Utils::ScreenMatchFor(float width, float height) {
    const float aspect = width / height;
    // The limit sits just under 3:4: 1536 x 2048 is 0.75 and gives 1, 1080 x 1920 is 0.5625 and
    // gives 0.
    return aspect >= 0.74963397f ? 1.0f : 0.0f;
}

std::string Utils::Md5File(const std::string& path) {
    std::int64_t length = 0;
    return Md5File(path, length);
}

std::string Utils::Md5File(const std::string& path, std::int64_t& length) {
    try {
        std::uint64_t n = 0;
        std::string hex = engine::Digest::Md5HexOfFile(path, &n);
        // Set after the digest has succeeded, so a failure leaves the caller's length untouched.
        length = static_cast<std::int64_t>(n);
        return hex;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("md5file() fail, error:") + e.what());
    }
}

int Utils::RoundToInt(float value) { return static_cast<int>(std::round(value)); }

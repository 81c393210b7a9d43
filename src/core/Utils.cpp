#include "core/Utils.h"

#include <cmath>
#include <stdexcept>

#include "engine/crypto/Digest.h"

float Utils::ScreenMatchFor(float width, float height) {
    const float aspect = width / height;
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
        length = static_cast<std::int64_t>(n);
        return hex;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("md5file() fail, error:") + e.what());
    }
}

int Utils::RoundToInt(float value) { return static_cast<int>(std::round(value)); }

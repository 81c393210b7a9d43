// Small framework utilities: the canvas match of the screen, a file digest, rounding.
#pragma once

#include <cstdint>
#include <string>

class Utils {
public:
    // The canvas match weight for a screen size in pixels: 0 = scale the UI with the
    // screen's width (portrait phones), 1 = with its height (screens about 3:4 or wider).
    static float ScreenMatchFor(float width, float height);

    // MD5 of the file's bytes as 32 lower-case hexadecimal digits, and its length. Throws
    // std::runtime_error "md5file() fail, error:" followed by the reason.
    static std::string Md5File(const std::string& path);
    static std::string Md5File(const std::string& path, std::int64_t& length);

    // Nearest integer, halves away from zero.
    static int RoundToInt(float value);
};

// Small framework utilities: the canvas match of the screen, a file digest, rounding.
#pragma once

#include <cstdint>
#include <string>

class Utils {
public:
    // The canvas match weight: 0 = scale the UI with the screen's width (portrait phones),
    // 1 = with its height (screens about 3:4 or wider). Computed once per run, from the
    // renderer's screen size at the first call; a later resize does not change it.
    static float GetScreenMatch();
    // The rule of GetScreenMatch for a screen size in pixels.
    static float ScreenMatchFor(float width, float height);
    // Forgets the computed match, as a new run does (tests).
    static void ResetScreenMatch();

    // MD5 of the file's bytes as 32 lower-case hexadecimal digits, and its length. Throws
    // std::runtime_error "md5file() fail, error:" followed by the reason.
    static std::string Md5File(const std::string& path);
    static std::string Md5File(const std::string& path, std::int64_t& length);

    // Nearest integer, halves away from zero.
    static int RoundToInt(float value);
};

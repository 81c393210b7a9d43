// A digest of table texts, so a test can hold one number for a whole transcribed column set.
#pragma once

#include <cstdint>
#include <string_view>

// 64-bit FNV-1a over the UTF-8 bytes.
inline std::uint64_t TextDigest(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

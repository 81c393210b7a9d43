/*
 * Copies bytes to and from text unchanged, embedded zeros included, and writes them as
 * hexadecimal.
 */
#include "engine/crypto/Bytes.h"

namespace engine {

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string ToHex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half goes first, so 0x3F becomes "3f"; each half is 0 to 15 and stays within
        // the table.
        hex.push_back(kDigits[data[i] >> 4]);
        hex.push_back(kDigits[data[i] & 0x0F]);
    }
    return hex;
}

std::string ToHex(const Bytes& bytes) {
    return ToHex(bytes.data(), bytes.size());
}

}  // namespace engine

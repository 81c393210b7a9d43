/*
 * Converts between bytes and Base64 text. One encoder and one decoder do the work for both
 * alphabets, and the public methods only choose the alphabet and whether padding is written.
 * Decoding is strict and returns nothing at the first rule broken.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string EncodeWith(const Bytes& bytes, const char* alphabet, bool pad) {
    std::string text;
    // Rounds up to whole groups of four: 4 bytes reserve 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text.push_back(alphabet[(v >> 18) & 63]);
        text.push_back(alphabet[(v >> 12) & 63]);
        text.push_back(alphabet[(v >> 6) & 63]);
        text.push_back(alphabet[v & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    // One byte left makes two characters and two bytes make three, with the missing low bits as
    // zeros. The single byte 0x4D splits into 19 and 16, giving "TQ==" when padded.
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    text.push_back(alphabet[(v >> 18) & 63]);
    text.push_back(alphabet[(v >> 12) & 63]);
    if (rest == 2) text.push_back(alphabet[(v >> 6) & 63]);
    if (pad) text.append(rest == 1 ? "==" : "=");
    return text;
}

std::optional<Bytes> DecodeWith(std::string_view text, const char* alphabet) {
    std::array<int, 256> value;
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = i;

    if (!text.empty() && text.back() == '=') {
        // Padding, when present, completes the last group of four exactly.
        if (text.size() % 4 != 0) return std::nullopt;
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '=') text.remove_suffix(1);
    }
    // A single leftover character carries six bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;

    Bytes bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        // The cast keeps characters above 127 from becoming negative indexes.
        int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits are never cleared; they shift out at the top, and only the lowest ones not yet
        // written matter. "TQ" makes 1232, whose upper eight bits give 0x4D and whose last four
        // are zero; "TR" leaves a 1 there and is refused below.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // The bits left over in a short last group must be zero, so every byte string has one text.
    if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::string Base64::Encode(const Bytes& bytes) {
    return EncodeWith(bytes, kStandard, true);
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    return DecodeWith(text, kStandard);
}

std::string Base64::EncodeUrl(const Bytes& bytes) {
    return EncodeWith(bytes, kUrlSafe, false);
}

std::optional<Bytes> Base64::DecodeUrl(std::string_view text) {
    return DecodeWith(text, kUrlSafe);
}

}  // namespace engine

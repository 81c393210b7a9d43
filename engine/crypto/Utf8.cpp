/*
 * Walks UTF-8 text byte by byte to validate it, measure it, look for control characters and escape
 * it for queries. Validation and both lengths rest on one function that recognises a well-formed
 * sequence, so they agree on what is ill-formed. The control character scan decodes by lead byte
 * alone and relies on text that has already passed validation.
 */
#include "engine/crypto/Utf8.h"

namespace engine {
namespace {

// Length of the well-formed sequence starting at text[i], or 0 when the byte there does not
// begin one (RFC 3629 table of well-formed byte sequences).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = at(i);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    // Bounds for the second byte, narrowed below for four lead bytes: E0 80 80 would be overlong,
    // ED A0 80 a surrogate, F0 80 80 80 overlong, and F4 90 80 80 would be U+110000.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below: a sequence cut off by the end of the text counts as
    // ill-formed.
    if (i + n > text.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

// Walks the text; `unitsOf(length)` gives what one sequence counts (ill-formed bytes pass 0).
template <typename Units>
std::size_t Count(std::string_view text, Units unitsOf) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        count += unitsOf(n);
        // An ill-formed byte advances by one, so the loop always ends and the next byte gets its
        // own chance to start a sequence.
        i += n == 0 ? 1 : n;
    }
    return count;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t Utf8::CodePointCount(std::string_view text) {
    return Count(text, [](std::size_t) { return std::size_t{1}; });
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    // Four-byte sequences are those above U+FFFF, which take a surrogate pair: "a" followed by F0
    // 9F 98 80 gives 3 units but 2 code points.
    return Count(text, [](std::size_t n) { return n == 4 ? std::size_t{2} : std::size_t{1}; });
}

namespace {

bool IsControlCodePoint(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool Utf8::HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        // Each continuation byte adds six bits: E2 80 AE goes 0x2, 0x80, 0x202E, an override.
        // Testing raw bytes instead would mistake continuation bytes in 80-9F for C1 controls.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (IsControlCodePoint(c)) return true;
        i += length;
    }
    return false;
}

std::string Utf8::PercentEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give a valid digit index: 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> Utf8::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "a%4" fails here, with i = 1 and size 3.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        // Skips the two digits; the loop's own increment passes the "%".
        i += 2;
    }
    return out;
}

}  // namespace engine

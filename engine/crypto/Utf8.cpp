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
    unsigned char lo = 0x80, hi = 0xBF;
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
    if (i + n > text.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Utf8::CodePoint Utf8::At(std::string_view text, std::size_t at) {
    const std::size_t n = SequenceLength(text, at);
    if (n == 0) return {};
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + k])); };
    char32_t c = n == 1 ? byte(0) : n == 2 ? (byte(0) & 0x1F) : n == 3 ? (byte(0) & 0x0F) : (byte(0) & 0x07);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (byte(k) & 0x3F);
    return {c, n, true};
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {

// Calls `visit(codePoint, bytes)` for each code point of `text` in order.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::CodePoint c = Utf8::At(text, i);
        visit(c, text.substr(i, c.length));
        i += c.length;
    }
}

}  // namespace

std::size_t Utf8::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCodePoint(text, [&](CodePoint, std::string_view) { ++count; });
    return count;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t count = 0;
    ForEachCodePoint(text, [&](CodePoint c, std::string_view) { count += c.value > 0xFFFF ? 2 : 1; });
    return count;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](CodePoint c, std::string_view) { out.push_back(c.value); });
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](CodePoint c, std::string_view) {
        if (c.value > 0xFFFF) {
            const char32_t v = c.value - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c.value));
        }
    });
    return out;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    ForEachCodePoint(text, [&](CodePoint c, std::string_view bytes) {
        if (c.valid) out.append(bytes);
        else Append(out, kReplacement);
    });
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::string Utf8::EscapeForLog(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](std::string_view bytes) {
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            out += "\\x";
            out += kDigits[b >> 4];
            out += kDigits[b & 0x0F];
        }
    };
    ForEachCodePoint(text, [&](CodePoint c, std::string_view bytes) {
        const bool control = c.value < 0x20 || c.value == '\\' || (c.value >= 0x7F && c.value <= 0x9F);
        if (!c.valid || control) escape(bytes);
        else out.append(bytes);
    });
    return out;
}

namespace {

bool IsControlCodePoint(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool Utf8::HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = At(text, i);
        if (IsControlCodePoint(c.value)) return true;
        i += c.length;
    }
    return false;
}

std::string Utf8::PercentEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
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
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

}  // namespace engine

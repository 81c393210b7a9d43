// The game's one UTF-8 decoder and the text helpers built on it: validity, lengths in code points
// and UTF-16 units, conversion, escaping for logs and for query values. Every reader of UTF-8
// treats ill-formed input the same way: each byte that does not begin a well-formed sequence
// (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a sequence
// cut short) reads as one U+FFFD and the next sequence starts at the following byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct CodePoint {
        char32_t value = kReplacement;
        std::size_t length = 1;  // bytes taken
        bool valid = false;      // false: an ill-formed byte, read as kReplacement
    };
    // The code point starting at `at` (< text.size()).
    static CodePoint At(std::string_view text, std::size_t at);

    // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
    static bool IsValid(std::string_view text);
    // Code points; each ill-formed byte counts as one (as a replacement character would).
    static std::size_t CodePointCount(std::string_view text);
    // UTF-16 code units: code points above U+FFFF count two. Ill-formed bytes count one each.
    static std::size_t Utf16Length(std::string_view text);

    static std::u32string Decode(std::string_view text);
    static std::u16string ToUtf16(std::string_view text);
    // `text` with each ill-formed byte replaced: valid text comes back unchanged.
    static std::string Sanitize(std::string_view text);
    // Appends the UTF-8 form of `c`; a surrogate or a value past U+10FFFF appends U+FFFD.
    static void Append(std::string& out, char32_t c);
    static std::string Encode(std::u32string_view text);

    // `text` fit for one line of a log, whoever wrote it: control bytes (C0, DEL), UTF-8 C1
    // controls, ill-formed bytes and the backslash itself are written as "\xNN" (one per byte),
    // so no client can end a line, start a terminal escape or forge an entry.
    static std::string EscapeForLog(std::string_view text);

    // Whether valid UTF-8 `text` holds a code point that shows as something other than text on
    // another player's screen: the C0 and C1 controls and DEL (NUL, escape sequences, CR/LF,
    // tab), the line and paragraph separators, and the bidirectional marks, embeddings,
    // overrides and isolates that reorder what follows them.
    static bool HasControlCharacter(std::string_view text);

    // Percent-encoding of a query value: the UTF-8 bytes, every byte except the unreserved
    // A-Z a-z 0-9 "-" "." "_" "~" written as "%" and two upper-case hexadecimal digits
    // (so a space is "%20" and "+" is "%2B", never ambiguous).
    static std::string PercentEncode(std::string_view text);
    // The reverse; "+" stays "+". Nothing for a "%" not followed by two hexadecimal digits.
    static std::optional<std::string> PercentDecode(std::string_view text);
};

}  // namespace engine

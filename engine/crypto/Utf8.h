// UTF-8 text helpers: validity, lengths in code points and UTF-16 units, control characters,
// query-value escaping.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
    static bool IsValid(std::string_view text);
    // Code points; each ill-formed byte counts as one (as a replacement character would).
    static std::size_t CodePointCount(std::string_view text);
    // UTF-16 code units: code points above U+FFFF count two. Ill-formed bytes count one each.
    static std::size_t Utf16Length(std::string_view text);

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

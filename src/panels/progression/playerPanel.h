// The player's profile screen. For now only its class-wide part: the one-time check of the
// stored player name that the loading scene runs at every start-up.
#pragma once

#include <string_view>

class playerPanel {
public:
    // The 26 characters a player name may not hold: - [ ] = @ # $ % _ ? * BEL BS FF TAB VT
    // " & < > ' LF CR \ SUB NUL.
    static constexpr char32_t invalidNameChars[26] = {
        U'-', U'[', U']', U'=', U'@', U'#', U'$', U'%', U'_', U'?', U'*', U'\a', U'\b',
        U'\f', U'\t', U'\v', U'"', U'&', U'<', U'>', U'\'', U'\n', U'\r', U'\\', U'\x1A', U'\0'};
    static constexpr const char* kDefaultName = "深潜者后裔";

    // Once per device (marked by "NameCheck" = 1): a stored name that is not 2 to 7 characters
    // after trimming, or that holds an invalid character, becomes "深潜者后裔"; a valid one is
    // stored trimmed.
    static void CheckName();

    // Whether the text holds any of invalidNameChars.
    static bool HasInvalidNameChar(std::string_view text);
    // The text without white space at either end (Unicode white space, as the name box trims).
    static std::string_view TrimWhiteSpace(std::string_view text);
};

// The app's version string ("a.b.c"), shown as "v" + it and sent in the version check as
// a × 10000 + b × 100 + c.
#pragma once

#include <string_view>

class AppVersion {
public:
    static constexpr std::string_view kString = "1.0.0";

    // a × 10000 + b × 100 + c of the first three dot-separated parts ("1.0.12" gives 10012).
    // A missing, non-numeric or oversized part counts as 0, so a malformed version asks as an
    // old one.
    static int Number(std::string_view version = kString);
};

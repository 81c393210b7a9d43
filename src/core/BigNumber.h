// The short text of a big amount, the only way the game shows one: in full below 10000, else a
// head of 1 to 3 digits, one cut (never rounded) decimal digit when it is not 0, and a suffix
// by the number of digits: "K", "M", "B", "T", "AA", "BB", "CC", "DD", then "EE" to "ZZ".
#pragma once

#include <string>

class BigInteger;

class BigNumber {
public:
    // 12345 -> "12.3K", 1050000 -> "1M", 999999 -> "999.9K". A negative amount reads as its
    // magnitude after a "-". Past "ZZ" (94 digits and more) the text is "1.2e99".
    static std::string Format(const BigInteger& value);
};

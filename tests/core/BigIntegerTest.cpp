/*
 * Pins the value rules of BigInteger: which texts it reads, how it divides, and what happens where
 * a value does not fit a built-in number. Big turns decimal text into values too large for a
 * literal, and the results are compared as text, as BigInteger or against the language's own
 * arithmetic. Failure comes in two forms, which the tests keep apart: the plain calls throw, while
 * the Try calls return false and leave their target as it was. The tests share no state and can
 * run in any order.
 */
#include "core/BigInteger.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <unordered_set>

#include <gtest/gtest.h>

namespace {

// Parse throws on bad text, so a mistyped number fails its test instead of passing as some other
// value.
BigInteger Big(const char* text) { return BigInteger::Parse(text); }

TEST(BigInteger, DecimalTextRoundTrips) {
    // The list steps across both ends of the signed 64-bit range: 9223372036854775807 is the
    // largest such value and the one ending in 808 is the first beyond it.
    const char* cases[] = {"0", "1", "-1", "9223372036854775807", "-9223372036854775808",
                           "9223372036854775808", "123456789012345678901234567890",
                           "-999999999999999999999999999999999999"};
    for (const char* text : cases) EXPECT_EQ(Big(text).ToString(), text) << text;
}

TEST(BigInteger, ParseAcceptsSignAndSurroundingBlanksOnly) {
    EXPECT_EQ(Big(" +42 ").ToString(), "42");
    EXPECT_EQ(Big("-0").ToString(), "0");
    EXPECT_EQ(Big("000123").ToString(), "123");
    EXPECT_EQ(Big("0000000000000000000000000000123").ToString(), "123");
    // The last text is too long for 64 bits and has its blank just before the final digit, so the
    // check must hold to the end of long input as well.
    for (const char* bad : {"", " ", "-", "+", "12 34", "1e5", "0x10", "12.0", "--1", "abc",
                            "1234567890123456789012345 6"}) {
        // The 7 is a marker that no text in the list could produce.
        BigInteger out(7);
        EXPECT_FALSE(BigInteger::TryParse(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, 7) << "a failed parse must leave the target alone";
        EXPECT_THROW(BigInteger::Parse(bad), BigIntegerParseError) << '"' << bad << '"';
    }
}

TEST(BigInteger, ArithmeticAndComparison) {
    const BigInteger a = Big("100000000000000000000");  // 10^20
    EXPECT_EQ((a * a).ToString(), "10000000000000000000000000000000000000000");
    // Exact arithmetic keeps the 1 beside 10^20; in double it would be lost and the result would
    // be 0.
    EXPECT_EQ((a + 1 - a), 1);
    EXPECT_EQ(-a + a, 0);
    EXPECT_LT(-a, BigInteger(0));
    EXPECT_GT(a, BigInteger(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(BigInteger::Pow(10, 20), a);
    EXPECT_EQ(BigInteger::Abs(-a), a);
    EXPECT_EQ(BigInteger::Min(a, 3), 3);
    EXPECT_EQ(BigInteger::Max(a, 3), a);
    BigInteger c = 5;
    ++c;
    c += 4;
    EXPECT_EQ(c, 10);
}

TEST(BigInteger, DivisionTruncatesTowardZero) {
    struct Case { std::int64_t a, b; };
    // The expected values come from the language's own division, which cuts toward zero: -7 / 2 is
    // -3 with remainder -1, not -4 with remainder 1.
    for (Case k : {Case{7, 2}, Case{-7, 2}, Case{7, -2}, Case{-7, -2}, Case{1, 3}, Case{-1, 3}}) {
        EXPECT_EQ(BigInteger(k.a) / k.b, k.a / k.b) << k.a << "/" << k.b;
        EXPECT_EQ(BigInteger(k.a) % k.b, k.a % k.b) << k.a << "%" << k.b;
    }
    // The same rule beyond 64 bits: the quotient lies just below -1 and is cut to -1, where
    // rounding down would give -2.
    EXPECT_EQ(Big("-100000000000000000001") / Big("100000000000000000000"), -1);
    EXPECT_THROW(BigInteger(1) / 0, std::domain_error);
    EXPECT_THROW(BigInteger(1) % 0, std::domain_error);
}

TEST(BigInteger, SixtyFourBitConversion) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(BigInteger(max).ToInt64(), max);
    EXPECT_EQ(BigInteger(min).ToInt64(), min);
    // The largest unsigned value has all 64 bits set and must not be taken for a signed -1.
    EXPECT_EQ(BigInteger(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_THROW((BigInteger(max) + 1).ToInt64(), std::overflow_error);
    EXPECT_THROW((BigInteger(min) - 1).ToInt64(), std::overflow_error);
    std::int64_t out = 3;
    EXPECT_FALSE((BigInteger(max) + 1).TryToInt64(out));
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(BigInteger(-12).TryToInt64(out));
    EXPECT_EQ(out, -12);
}

TEST(BigInteger, FloatingConversionRoundsToNearest) {
    EXPECT_EQ(BigInteger(0).ToDouble(), 0.0);
    EXPECT_EQ(Big("-123456789").ToDouble(), -123456789.0);
    // 2^53 + 1 lies halfway between two doubles: ties go to the even one, 2^53.
    EXPECT_EQ((BigInteger::Pow(2, 53) + 1).ToDouble(), 9007199254740992.0);
    // 2^53 + 3 is halfway too, and the even neighbour is 2^53 + 4.
    EXPECT_EQ((BigInteger::Pow(2, 53) + 3).ToDouble(), 9007199254740996.0);
    // Just above a halfway point rounds up (a truncating conversion would not).
    EXPECT_EQ((BigInteger::Pow(2, 60) + BigInteger::Pow(2, 7) + 1).ToDouble(), std::ldexp(1.0, 60) + 256.0);
    EXPECT_EQ(Big("1000000000000000000000000000000").ToDouble(), 1e30);
    EXPECT_EQ(Big("-1000000000000000000000000000000").ToFloat(), -1e30f);
    // 16777217 is 2^24 + 1, halfway between two floats, and the tie goes to the even one below.
    EXPECT_EQ(Big("16777217").ToFloat(), 16777216.0f);
    // Too large a value becomes infinity here, while ToInt64 throws. The largest double is about
    // 1.8e308 and the largest float about 3.4e38, so both powers lie beyond.
    EXPECT_TRUE(std::isinf(BigInteger::Pow(10, 400).ToDouble()));
    EXPECT_TRUE(std::isinf(BigInteger::Pow(10, 39).ToFloat()));
}

TEST(BigInteger, FromDoubleTakesTheWholePart) {
    EXPECT_EQ(BigInteger::FromDouble(2.9), 2);
    // The fraction is dropped toward zero, so this is -2 and not -3.
    EXPECT_EQ(BigInteger::FromDouble(-2.9), -2);
    EXPECT_EQ(BigInteger::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_THROW(BigInteger::FromDouble(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(BigInteger::FromDouble(std::numeric_limits<double>::infinity()), std::domain_error);
}

TEST(BigInteger, DecimalDigitsCountsTheMagnitude) {
    EXPECT_EQ(BigInteger(0).DecimalDigits(), 1u);
    EXPECT_EQ(BigInteger(9).DecimalDigits(), 1u);
    EXPECT_EQ(BigInteger(-10).DecimalDigits(), 2u);
    // 10^n is the smallest number with n + 1 digits and 10^n - 1 the largest with n, as with 1000
    // and 999. An estimate by logarithm that is off by one shows at these edges.
    for (unsigned long n = 1; n < 60; ++n) {
        EXPECT_EQ(BigInteger::Pow(10, n).DecimalDigits(), n + 1) << n;
        EXPECT_EQ((BigInteger::Pow(10, n) - 1).DecimalDigits(), n) << n;
    }
}

TEST(BigInteger, HashAndStreamAgreeWithValue) {
    // The long number is parsed again for the lookup, so equal values built separately must have
    // equal hashes.
    std::unordered_set<BigInteger> set{Big("123456789012345678901234567890"), 5, -5};
    EXPECT_TRUE(set.count(Big("123456789012345678901234567890")));
    EXPECT_TRUE(set.count(BigInteger(-5)));
    EXPECT_FALSE(set.count(BigInteger(6)));
    std::ostringstream os;
    os << Big("-98765432109876543210");
    EXPECT_EQ(os.str(), "-98765432109876543210");
}

}  // namespace

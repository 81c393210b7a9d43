/*
 * Checks the short text shown for large amounts, from plain digits through letter suffixes to
 * powers of ten. Each case pairs a decimal text with its expected display, and one parameterised
 * test runs them all in three groups: everyday amounts, amounts past the DD suffix, and negative
 * ones.
 */
#include "core/BigNumber.h"

#include <gtest/gtest.h>

#include "core/BigInteger.h"

namespace {

// The value is text because most of the larger amounts do not fit any built-in integer; the test
// parses it into a BigInteger.
struct FormatCase {
    const char* value;
    const char* text;
};

class BigNumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BigNumberFormat, ShortText) {
    EXPECT_EQ(BigNumber::Format(BigInteger::Parse(GetParam().value)), GetParam().text);
}

// Amounts below 10000 stay as they are, so K starts at 10K while M starts at 1M. One decimal is
// kept and the rest is cut, never rounded: 12399 is 12.3K, and 999999 is 999.9K and not 1000K. A
// decimal of zero is dropped, so 10050 gives 10.0 and shows as 10K. Above T each further factor of
// 1000 takes the next doubled letter, beginning with AA at 10^15.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, BigNumberFormat,
    ::testing::Values(FormatCase{"0", "0"}, FormatCase{"999", "999"}, FormatCase{"1000", "1000"},
                      FormatCase{"9999", "9999"}, FormatCase{"10000", "10K"}, FormatCase{"12345", "12.3K"},
                      FormatCase{"12399", "12.3K"}, FormatCase{"10050", "10K"}, FormatCase{"10500", "10.5K"},
                      FormatCase{"99999", "99.9K"}, FormatCase{"100000", "100K"}, FormatCase{"100500", "100.5K"},
                      FormatCase{"999999", "999.9K"}, FormatCase{"1000000", "1M"}, FormatCase{"1234567", "1.2M"},
                      FormatCase{"1050000", "1M"}, FormatCase{"2030000", "2M"}, FormatCase{"1000000000", "1B"},
                      FormatCase{"1234567890", "1.2B"}, FormatCase{"1000000000000", "1T"},
                      FormatCase{"150000000000000", "150T"}, FormatCase{"1000000000000000", "1AA"},
                      FormatCase{"1000000000000000000", "1BB"}, FormatCase{"1000000000000000000000", "1CC"},
                      FormatCase{"1000000000000000000000000", "1DD"},
                      FormatCase{"999999999999999999999999999", "999.9DD"}));

// Past "DD" the doubled letters go on, so that no amount fails to show.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheSuffixList, BigNumberFormat,
    ::testing::Values(FormatCase{"1000000000000000000000000000", "1EE"},                // 10^27
                      FormatCase{"1500000000000000000000000000000", "1.5FF"},           // 1.5 × 10^30
                      FormatCase{"123456789012345678901234567890", "123.4EE"},          // 30 digits
                      FormatCase{"999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999",
                                 "999.9ZZ"},  // 93 digits
                      FormatCase{"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
                                 "1e93"},
                      FormatCase{"2300000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
                                 "2.3e99"}));

// A negative amount reads as its magnitude with a leading minus.
INSTANTIATE_TEST_SUITE_P(
    Negative, BigNumberFormat,
    ::testing::Values(FormatCase{"-1", "-1"}, FormatCase{"-9999", "-9999"}, FormatCase{"-12345", "-12.3K"},
                      FormatCase{"-1050000", "-1M"}, FormatCase{"-1000000000000000000000000000", "-1EE"}));

}  // namespace

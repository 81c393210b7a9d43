#include "core/BigNumber.h"

#include <array>
#include <string_view>

#include "core/BigInteger.h"

namespace {

// Suffix k serves the amounts of 3k + 1 to 3k + 3 digits: k = (digits - 1) / 3.
constexpr std::array<std::string_view, 9> kSuffixes = {"", "K", "M", "B", "T", "AA", "BB", "CC", "DD"};
// The doubled letters go on past "DD" so that no amount the game can reach lacks a text.
constexpr std::size_t kLastLetterIndex = 5 + ('Z' - 'A');  // "ZZ"

void AppendSuffix(std::string& out, std::size_t k) {
    if (k < kSuffixes.size()) {
        out.append(kSuffixes[k]);
    } else {
        const char letter = static_cast<char>('A' + (k - 5));
        out.push_back(letter);
        out.push_back(letter);
    }
}

}  // namespace

std::string BigNumber::Format(const BigInteger& value) {
    std::string digits;
    digits.reserve(32);
    value.AppendDecimal(digits);
    const bool negative = !digits.empty() && digits.front() == '-';
    const std::string_view s = std::string_view(digits).substr(negative ? 1 : 0);
    const std::size_t length = s.size();
    if (length < 5) return digits;

    std::string out;
    out.reserve(16);
    if (negative) out.push_back('-');
    const std::size_t k = (length - 1) / 3;
    if (k > kLastLetterIndex) {
        out.push_back(s[0]);
        if (s[1] != '0') {
            out.push_back('.');
            out.push_back(s[1]);
        }
        out.push_back('e');
        out.append(std::to_string(length - 1));
        return out;
    }
    const std::size_t lead = length % 3 == 0 ? 3 : length % 3;
    out.append(s.substr(0, lead));
    if (s[lead] != '0') {
        out.push_back('.');
        out.push_back(s[lead]);
    }
    AppendSuffix(out, k);
    return out;
}

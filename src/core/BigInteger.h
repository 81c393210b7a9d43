// The game's arbitrary-size signed integer: every amount that can outgrow 64 bits (resources,
// costs, rewards, hit points, damage) is one of these. A thin value type over GMP's mpz_class.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <gmpxx.h>

// A text that is not a decimal integer, handed to BigInteger::Parse.
class BigIntegerParseError : public std::invalid_argument {
public:
    explicit BigIntegerParseError(std::string_view text);
};

class BigInteger {
public:
    BigInteger() = default;
    // Implicit from every built-in integer, so that `amount + 5` and `amount < 0` read naturally.
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    BigInteger(I value) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<I>) SetInt64(static_cast<std::int64_t>(value));
        else SetUInt64(static_cast<std::uint64_t>(value));
    }
    explicit BigInteger(const mpz_class& value) : m_value(value) {}
    explicit BigInteger(mpz_class&& value) : m_value(std::move(value)) {}

    // Decimal text: optional surrounding blanks, an optional sign, then digits only.
    // Parse throws BigIntegerParseError; TryParse leaves `out` alone and returns false.
    static BigInteger Parse(std::string_view text);
    static bool TryParse(std::string_view text, BigInteger& out);
    // The whole part of a finite double (truncated toward zero); NaN and infinities throw
    // std::domain_error.
    static BigInteger FromDouble(double value);

    static BigInteger Pow(const BigInteger& base, unsigned long exponent);
    static BigInteger Abs(const BigInteger& value);
    static BigInteger Min(const BigInteger& a, const BigInteger& b) { return b < a ? b : a; }
    static BigInteger Max(const BigInteger& a, const BigInteger& b) { return a < b ? b : a; }
    static const BigInteger& Zero();
    static const BigInteger& One();

    // Plain decimal text: "-" for negatives, no grouping, no leading zeros ("0" for zero).
    std::string ToString() const;
    // Appends the decimal text to `out` without a temporary string; returns the digit count
    // written (the sign not counted).
    std::size_t AppendDecimal(std::string& out) const;
    // Number of decimal digits of the magnitude (1 for zero).
    std::size_t DecimalDigits() const;

    bool FitsInt64() const;
    // Throws std::overflow_error when the value lies outside the 64-bit signed range.
    std::int64_t ToInt64() const;
    bool TryToInt64(std::int64_t& out) const;
    // Nearest double (ties to even); beyond the double range gives ±infinity.
    double ToDouble() const;
    // Nearest float of the nearest double, as a single-precision step of the game expects.
    float ToFloat() const;

    int Sign() const { return mpz_sgn(m_value.get_mpz_t()); }
    bool IsZero() const { return Sign() == 0; }
    bool IsNegative() const { return Sign() < 0; }

    const mpz_class& Raw() const { return m_value; }
    mpz_class& Raw() { return m_value; }

    BigInteger operator-() const { return BigInteger(mpz_class(-m_value)); }
    BigInteger operator+() const { return *this; }

    BigInteger& operator+=(const BigInteger& o) { m_value += o.m_value; return *this; }
    BigInteger& operator-=(const BigInteger& o) { m_value -= o.m_value; return *this; }
    BigInteger& operator*=(const BigInteger& o) { m_value *= o.m_value; return *this; }
    // Division truncates toward zero and the remainder takes the sign of the dividend, as
    // for built-in integers. A zero divisor throws std::domain_error.
    BigInteger& operator/=(const BigInteger& o);
    BigInteger& operator%=(const BigInteger& o);
    BigInteger& operator++() { m_value += 1; return *this; }
    BigInteger& operator--() { m_value -= 1; return *this; }

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.m_value, b.m_value) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        const int c = cmp(a.m_value, b.m_value);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    friend std::ostream& operator<<(std::ostream& os, const BigInteger& v);

private:
    void SetInt64(std::int64_t v);
    void SetUInt64(std::uint64_t v);

    mpz_class m_value;
};

template <>
struct std::hash<BigInteger> {
    std::size_t operator()(const BigInteger& v) const noexcept;
};

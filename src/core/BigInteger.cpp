/*
 * Implements an arbitrary-size integer on top of a GMP value: text and double conversion,
 * division, narrowing and hashing. Text comes in through one strict parser shared by the throwing
 * and the non-throwing entry, and goes out through AppendDecimal, which ToString wraps. Both
 * directions have a quick path for values that fit a machine word and fall back to GMP for the
 * rest. Operations that have no valid result throw before GMP is called.
 */
#include "core/BigInteger.h"

#include <climits>
#include <cmath>
#include <ostream>

// The 64-bit conversions below pass through long. Where long has 32 bits they would silently lose
// the upper half.
static_assert(sizeof(long) == 8 && sizeof(unsigned long) == 8,
              "GMP's si/ui calls must carry 64 bits on this platform");

BigIntegerParseError::BigIntegerParseError(std::string_view text)
    : std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"") {}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Strict decimal check: GMP's own parser skips blanks anywhere inside the text, which would
// read "12 34" as 1234.
bool ParseDecimal(std::string_view text, mpz_class& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The sign is removed by hand and only once, so "+-5" fails the digit check and a lone "-" is
    // rejected as empty.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Small values are the common case (table amounts, stored coin texts): skip GMP's parser.
    if (text.size() <= 18) {
        // Eighteen digits reach at most 999999999999999999, which is below the 64-bit limit, so
        // this loop cannot overflow.
        long v = 0;
        for (char c : text) v = v * 10 + (c - '0');
        out = negative ? -v : v;
        return true;
    }
    // GMP needs a terminated string, which a string_view does not promise.
    std::string digits(text);
    if (mpz_set_str(out.get_mpz_t(), digits.c_str(), 10) != 0) return false;
    if (negative) mpz_neg(out.get_mpz_t(), out.get_mpz_t());
    return true;
}

}  // namespace

BigInteger BigInteger::Parse(std::string_view text) {
    BigInteger v;
    if (!ParseDecimal(text, v.m_value)) throw BigIntegerParseError(text);
    return v;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& out) {
    // Parsed into a temporary, so out keeps its old value when the text is rejected.
    mpz_class v;
    if (!ParseDecimal(text, v)) return false;
    out.m_value = std::move(v);
    return true;
}

BigInteger BigInteger::FromDouble(double value) {
    // GMP has no defined result for infinity or NaN. Finite values lose their fraction towards
    // zero: -2.7 gives -2.
    if (!std::isfinite(value)) throw std::domain_error("BigInteger from a value that is not finite");
    BigInteger v;
    mpz_set_d(v.m_value.get_mpz_t(), value);
    return v;
}

BigInteger BigInteger::Pow(const BigInteger& base, unsigned long exponent) {
    BigInteger v;
    mpz_pow_ui(v.m_value.get_mpz_t(), base.m_value.get_mpz_t(), exponent);
    return v;
}

BigInteger BigInteger::Abs(const BigInteger& value) {
    BigInteger v;
    mpz_abs(v.m_value.get_mpz_t(), value.m_value.get_mpz_t());
    return v;
}

const BigInteger& BigInteger::Zero() {
    // Built on first use, so it is ready even for other static initialisers.
    static const BigInteger zero;
    return zero;
}

const BigInteger& BigInteger::One() {
    static const BigInteger one(1);
    return one;
}

std::string BigInteger::ToString() const {
    std::string s;
    AppendDecimal(s);
    return s;
}

// Appends to out without clearing it and returns the digit count without the sign: -120 appends
// four characters and returns 3.
std::size_t BigInteger::AppendDecimal(std::string& out) const {
    const mpz_srcptr z = m_value.get_mpz_t();
    if (mpz_fits_slong_p(z)) {
        // Fast path without GMP's general conversion: most amounts fit in 64 bits.
        long v = mpz_get_si(z);
        char buf[24];
        char* end = buf + sizeof buf;
        char* p = end;
        // Negated as unsigned, because the smallest long has no positive counterpart and negating
        // it directly would overflow.
        unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        // The body runs once even for zero, which therefore writes "0".
        do {
            *--p = static_cast<char>('0' + mag % 10);
            mag /= 10;
        } while (mag != 0);
        const auto digits = static_cast<std::size_t>(end - p);
        if (v < 0) out.push_back('-');
        out.append(p, end);
        return digits;
    }
    // mpz_sizeinbase may overstate by one; room for the sign and the terminator.
    const std::size_t room = mpz_sizeinbase(z, 10) + 2;
    const std::size_t start = out.size();
    out.resize(start + room);
    mpz_get_str(out.data() + start, 10, z);
    std::size_t len = std::char_traits<char>::length(out.data() + start);
    out.resize(start + len);
    return Sign() < 0 ? len - 1 : len;
}

// The count ignores the sign, and zero counts as one digit. If the estimate for 999 is 4, the
// comparison with 1000 corrects it to 3.
std::size_t BigInteger::DecimalDigits() const {
    const mpz_srcptr z = m_value.get_mpz_t();
    std::size_t n = mpz_sizeinbase(z, 10);
    if (n <= 1) return 1;
    // The estimate can be one too large: check against 10^(n-1).
    mpz_class limit;
    mpz_ui_pow_ui(limit.get_mpz_t(), 10, n - 1);
    return mpz_cmpabs(z, limit.get_mpz_t()) < 0 ? n - 1 : n;
}

bool BigInteger::FitsInt64() const { return mpz_fits_slong_p(m_value.get_mpz_t()) != 0; }

std::int64_t BigInteger::ToInt64() const {
    if (!FitsInt64()) throw std::overflow_error("BigInteger " + ToString() + " does not fit in 64 bits");
    return mpz_get_si(m_value.get_mpz_t());
}

bool BigInteger::TryToInt64(std::int64_t& out) const {
    if (!FitsInt64()) return false;
    out = mpz_get_si(m_value.get_mpz_t());
    return true;
}

double BigInteger::ToDouble() const {
    const mpz_srcptr z = m_value.get_mpz_t();
    const std::size_t bits = mpz_sizeinbase(z, 2);
    // Up to 53 bits the conversion is exact; GMP's own call truncates beyond that, so round
    // to nearest, ties to even, from 54 kept bits and a sticky bit.
    if (bits <= 53) return mpz_get_d(z);
    // The 54 kept bits are the 53 of a double plus one rounding bit.
    const std::size_t shift = bits - 54;
    mpz_class mag;
    mpz_abs(mag.get_mpz_t(), z);
    // True when any bit cut off by the shift is set, which tells a value above the midpoint from
    // an exact tie.
    const bool sticky = mpz_scan1(mag.get_mpz_t(), 0) < shift;
    mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), mag.get_mpz_t(), shift);
    unsigned long q = mpz_get_ui(top.get_mpz_t());  // exactly 54 bits
    const bool roundBit = (q & 1UL) != 0;
    q >>= 1;
    // 2^53 + 1 is a tie with an even q and falls to 2^53; 2^53 + 3 is a tie with an odd q and
    // rises to 2^53 + 4.
    if (roundBit && (sticky || (q & 1UL) != 0)) ++q;  // may carry into bit 53: still exact
    // ldexp takes an int exponent, so a larger shift must become infinity before the cast could
    // wrap it.
    if (shift + 1 > static_cast<std::size_t>(INT_MAX)) return Sign() < 0 ? -HUGE_VAL : HUGE_VAL;
    const double d = std::ldexp(static_cast<double>(q), static_cast<int>(shift + 1));
    return Sign() < 0 ? -d : d;
}

float BigInteger::ToFloat() const { return static_cast<float>(ToDouble()); }

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    // GMP would abort the process on a zero divisor; this makes it an exception that callers can
    // catch.
    if (o.IsZero()) throw std::domain_error("BigInteger division by zero");
    mpz_tdiv_q(m_value.get_mpz_t(), m_value.get_mpz_t(), o.m_value.get_mpz_t());
    return *this;
}

// Truncates like the division, so the remainder takes the sign of the dividend: -7 / 2 is -3 and
// -7 % 2 is -1.
BigInteger& BigInteger::operator%=(const BigInteger& o) {
    if (o.IsZero()) throw std::domain_error("BigInteger division by zero");
    mpz_tdiv_r(m_value.get_mpz_t(), m_value.get_mpz_t(), o.m_value.get_mpz_t());
    return *this;
}

void BigInteger::SetInt64(std::int64_t v) { mpz_set_si(m_value.get_mpz_t(), v); }
void BigInteger::SetUInt64(std::uint64_t v) { mpz_set_ui(m_value.get_mpz_t(), v); }

std::ostream& operator<<(std::ostream& os, const BigInteger& v) { return os << v.ToString(); }

std::size_t std::hash<BigInteger>::operator()(const BigInteger& v) const noexcept {
    const mpz_srcptr z = v.Raw().get_mpz_t();
    // The limbs hold only the magnitude, so the sign goes into the seed; otherwise 5 and -5 would
    // always collide.
    std::size_t h = static_cast<std::size_t>(mpz_sgn(z)) * 0x9e3779b97f4a7c15ULL;
    const std::size_t n = mpz_size(z);
    for (std::size_t i = 0; i < n; ++i)
        h ^= static_cast<std::size_t>(mpz_getlimbn(z, i)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

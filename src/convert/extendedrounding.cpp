// The rounding of the text-to-float conversion. The value is rounded twice, as a reading into the
// x87 extended format (a 64-bit significand, to nearest, ties to even, with an exponent range that
// keeps every double's neighbourhood normal) followed by a rounding to double (ties to even) would.
// That gives the correctly rounded double except where the first rounding lands exactly on a
// midpoint between two adjacent doubles: the second then ties to the even one. Every such midpoint
// is an extended number, so the first rounding never passes one, and it lands on one when the value
// lies within half an extended step of it, half a step included (the midpoint's significand is even
// and takes that tie). Only the two midpoints next to the correctly rounded double can be that
// close; each bound is a binary fraction whose exact decimal expansion (at most some 820 digits) is
// compared with the text's digits.
#include "convert/internal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace convert {

namespace {

// The earlier point is the smaller number; at the same point the digit texts order as the numbers
// do, a text that begins the other being the smaller. Only the digits up to the first difference
// are read, so a long text costs no more than the shorter one.
std::strong_ordering compare(const Decimal &a, const Decimal &b)
{
    if (a.pointShift != b.pointShift)
        return a.pointShift <=> b.pointShift;
    return a.significant <=> b.significant;
}

// A binary number, mantissa * 2^exponent.
struct Binary
{
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

// The value of a non-negative double's bit pattern. Infinity's pattern, the one after the largest
// double's, reads as 2^1024: the format's next step, where a tie above the largest double goes.
Binary valueOfPattern(std::uint64_t pattern)
{
    constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;
    const std::uint64_t fraction = pattern & (hiddenBit - 1);
    const int biasedExponent = static_cast<int>(pattern >> 52);
    if (biasedExponent == 0)
        return {fraction, -1074};
    return {fraction | hiddenBit, biasedExponent - 1075};
}

// The midpoint between the doubles of `pattern` and `pattern + 1` as the extended format holds
// it, its significand filling 64 bits: one extended step there is 2^exponent. Below a power of
// two the step of the doubles halves, and so does the extended step at the midpoint.
Binary midpointAbove(std::uint64_t pattern)
{
    const Binary low = valueOfPattern(pattern);
    const Binary high = valueOfPattern(pattern + 1);
    // The exponents of adjacent doubles differ by one at most, so the sum fits in 55 bits.
    const int exponent = std::min(low.exponent, high.exponent);
    const std::uint64_t sum =
        (low.mantissa << (low.exponent - exponent)) + (high.mantissa << (high.exponent - exponent));
    const int shift = std::countl_zero(sum);
    return {sum << shift, exponent - 1 - shift};
}

// A non-negative integer in base 10^9, the least significant limb first.
using BigDecimal = std::vector<std::uint32_t>;
constexpr std::uint32_t limbBase = 1'000'000'000;

void multiplyAdd(BigDecimal &value, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t &limb : value) {
        carry += std::uint64_t{limb} * factor;
        limb = static_cast<std::uint32_t>(carry % limbBase);
        carry /= limbBase;
    }
    for (; carry != 0; carry /= limbBase)
        value.push_back(static_cast<std::uint32_t>(carry % limbBase));
}

std::uint32_t powerOfFive(int exponent)
{
    std::uint32_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 5;
    return power;
}

// The exact decimal expansion of integer * 2^exponent.
Decimal exactDecimal(BigDecimal integer, int exponent)
{
    // 2^-k = 5^k * 10^-k: a negative power of two becomes factors of five and a shift of the
    // point. 2^31 and 5^13 are the largest powers that fit in a 32-bit factor.
    for (int k = exponent; k > 0; k -= 31)
        multiplyAdd(integer, std::uint32_t{1} << std::min(k, 31), 0);
    for (int k = -exponent; k > 0; k -= 13)
        multiplyAdd(integer, powerOfFive(std::min(k, 13)), 0);

    Decimal decimal;
    std::string &digits = decimal.significant;
    digits.reserve(integer.size() * 9);
    for (auto limb = integer.rbegin(); limb != integer.rend(); ++limb) {
        std::array<char, 9> nine{};
        std::uint32_t rest = *limb;
        for (auto digit = nine.rbegin(); digit != nine.rend(); ++digit, rest /= 10)
            *digit = static_cast<char>('0' + rest % 10);
        digits.append(nine.data(), nine.size());
    }
    digits.erase(0, digits.find_first_not_of('0'));
    decimal.pointShift = static_cast<std::int64_t>(digits.size()) + std::min(exponent, 0);
    digits.erase(digits.find_last_not_of('0') + 1);
    return decimal;
}

// The midpoint moved by half an extended step up (direction +1) or down (-1):
// (2 * mantissa + direction) * 2^(exponent - 1). The odd factor takes 65 bits, so it is written
// 2 * (mantissa, or mantissa - 1) + 1 and its last doubling done in the wide integer.
Decimal halfStepFrom(const Binary &midpoint, int direction)
{
    const std::uint64_t half = direction < 0 ? midpoint.mantissa - 1 : midpoint.mantissa;
    BigDecimal integer;
    for (std::uint64_t rest = half; rest != 0; rest /= limbBase)
        integer.push_back(static_cast<std::uint32_t>(rest % limbBase));
    multiplyAdd(integer, 2, 1);
    return exactDecimal(std::move(integer), midpoint.exponent - 1);
}

// The even one of the doubles of `pattern` and `pattern + 1`, where a tie between them goes.
std::uint64_t evenOf(std::uint64_t pattern)
{
    return pattern % 2 == 0 ? pattern : pattern + 1;
}

// Whether `value` lies clearly nearer to `nearest` than to either midpoint, where the bounds need
// not be worked out: true for most values. The leading 19 digits of the value (cut) and of the
// double (rounded), at the value's decimal exponent, give their distance to within 1.5 units of
// the 19th digit, and a step of the double, at least 2^-53 of it, spans more than 110 units: the
// distance is known to within 1.4 % of the step on the value's side. Below 7/16 of that step the
// value is far from the half-step bound, which lies within 1/2048 of a step of the midpoint.
bool clearlyNearerThanAMidpoint(const Decimal &value, double nearest)
{
    std::array<char, 32> buffer{};
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), nearest,
                                       std::chars_format::scientific, 18);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(printed.ptr - buffer.data()));
    const std::size_t mark = scientific.find('e');
    std::int64_t exponent = 0;
    // from_chars takes a minus but not a plus.
    std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    if (exponent != value.pointShift - 1)
        return false; // a power of ten between them: rare, left to the bounds

    std::uint64_t doubleDigits = 0;
    for (std::size_t i = 0; i < mark; ++i) {
        if (scientific[i] != '.')
            doubleDigits = doubleDigits * 10 + static_cast<std::uint64_t>(scientific[i] - '0');
    }
    std::uint64_t valueDigits = 0;
    for (std::size_t i = 0; i < 19; ++i) {
        const char digit = i < value.significant.size() ? value.significant[i] : '0';
        valueDigits = valueDigits * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    const bool above = valueDigits >= doubleDigits;
    const auto distance =
        static_cast<double>(above ? valueDigits - doubleDigits : doubleDigits - valueDigits);
    const double neighbour =
        std::nextafter(nearest, above ? std::numeric_limits<double>::infinity() : 0.0);
    const double step = std::abs(neighbour - nearest);
    if (!std::isfinite(step))
        return false; // the step above the largest double, to 2^1024
    const double stepInDigits = static_cast<double>(doubleDigits) * (step / nearest);
    return distance < stepInDigits * 7 / 16;
}

} // namespace

std::optional<double> roundedThroughExtended(const Decimal &value, double nearest)
{
    if (clearlyNearerThanAMidpoint(value, nearest))
        return nearest;
    const auto pattern = std::bit_cast<std::uint64_t>(nearest);
    std::uint64_t rounded = pattern;
    if (compare(value, halfStepFrom(midpointAbove(pattern), -1)) >= 0)
        rounded = evenOf(pattern);
    else if (compare(value, halfStepFrom(midpointAbove(pattern - 1), +1)) <= 0)
        rounded = evenOf(pattern - 1);
    const double result = std::bit_cast<double>(rounded);
    if (std::isinf(result))
        return std::nullopt;
    return result;
}

} // namespace convert

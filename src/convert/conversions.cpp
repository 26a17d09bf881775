#include "convert/conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace convert {

namespace {

constexpr char16_t space = u' ';

bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// -1 for anything that is not an ASCII hexadecimal digit.
int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

qsizetype skipSpaces(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos].unicode() == space)
        ++pos;
    return pos;
}

std::optional<std::int32_t> parseHexPattern(QStringView text, qsizetype pos)
{
    if (pos == text.size())
        return std::nullopt;
    // Accumulating in 64 bits and stopping as soon as the pattern passes 32 bits keeps the loop
    // free of overflow however many digits follow.
    std::uint64_t pattern = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigitValue(text[pos].unicode());
        if (digit < 0)
            return std::nullopt;
        pattern = pattern * 16 + static_cast<std::uint64_t>(digit);
        if (pattern > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // The pattern is the two's complement bits of the result; the cast is defined since C++20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
}

std::optional<std::int32_t> parseDecimal(QStringView text, qsizetype pos)
{
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    // The magnitude of the most negative value is one more than the largest positive one.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (!isDecimalDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    return static_cast<std::int32_t>(magnitude);
}

QStringView withoutSurroundingSpaces(QStringView text)
{
    const qsizetype begin = skipSpaces(text, 0);
    qsizetype end = text.size();
    while (end > begin && text[end - 1].unicode() == space)
        --end;
    return text.sliced(begin, end - begin);
}

qsizetype skipDecimalDigits(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isDecimalDigit(text[pos].unicode()))
        ++pos;
    return pos;
}

QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype begin = 0;
    while (begin < digits.size() && digits[begin] == u'0')
        ++begin;
    return digits.sliced(begin);
}

QStringView withoutTrailingZeros(QStringView digits)
{
    qsizetype end = digits.size();
    while (end > 0 && digits[end - 1] == u'0')
        --end;
    return digits.first(end);
}

void appendDigits(std::string &out, QStringView digits)
{
    for (const QChar c : digits)
        out.push_back(static_cast<char>(c.unicode()));
}

double signedZero(bool negative)
{
    return negative ? -0.0 : 0.0;
}

// The mantissa reduced to its significant digits and the place of the decimal point before the
// first of them: leading and trailing zeros, however many, cost one pass and never reach the
// buffer handed to the library.
struct Mantissa
{
    std::string significant;     // from the first non-zero digit to the last; empty for zero
    std::int64_t pointShift = 0; // value = 0.<significant> * 10^pointShift
    bool anyDigit = false;
    qsizetype end = 0;
};

Mantissa scanMantissa(QStringView text, qsizetype pos, QChar separator)
{
    Mantissa mantissa;
    const qsizetype wholeEnd = skipDecimalDigits(text, pos);
    const QStringView whole = text.sliced(pos, wholeEnd - pos);
    QStringView fraction;
    mantissa.end = wholeEnd;
    if (wholeEnd < text.size() && text[wholeEnd] == separator) {
        mantissa.end = skipDecimalDigits(text, wholeEnd + 1);
        fraction = text.sliced(wholeEnd + 1, mantissa.end - wholeEnd - 1);
    }
    mantissa.anyDigit = !whole.isEmpty() || !fraction.isEmpty();

    QStringView head = withoutLeadingZeros(whole);
    QStringView tail = fraction;
    if (head.isEmpty()) {
        tail = withoutLeadingZeros(fraction);
        mantissa.pointShift = -(fraction.size() - tail.size());
    } else {
        mantissa.pointShift = head.size();
    }
    tail = withoutTrailingZeros(tail);
    if (tail.isEmpty())
        head = withoutTrailingZeros(head);

    mantissa.significant.reserve(static_cast<std::size_t>(head.size() + tail.size()));
    appendDigits(mantissa.significant, head);
    appendDigits(mantissa.significant, tail);
    return mantissa;
}

// An exponent this large puts any mantissa a text can hold far outside double's range, so the
// digits beyond it need not be read; stopping there keeps the accumulation free of overflow.
constexpr std::int64_t exponentCap = 1'000'000'000'000'000;

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    const std::int64_t sum = a + b;
    if (sum > exponentCap)
        return exponentCap;
    if (sum < -exponentCap)
        return -exponentCap;
    return sum;
}

struct Exponent
{
    std::int64_t value = 0;
    qsizetype end = 0;
};

// No exponent at all reads as zero; a mark without digits fails.
std::optional<Exponent> scanExponent(QStringView text, qsizetype pos)
{
    if (pos == text.size() || (text[pos] != u'e' && text[pos] != u'E'))
        return Exponent{0, pos};
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const qsizetype digitsEnd = skipDecimalDigits(text, pos);
    if (digitsEnd == pos)
        return std::nullopt;
    std::int64_t value = 0;
    for (; pos < digitsEnd && value < exponentCap; ++pos)
        value = value * 10 + (text[pos].unicode() - u'0');
    return Exponent{negative ? -value : value, digitsEnd};
}

// A positive decimal number 0.<significant> * 10^pointShift, its digits without leading or
// trailing zeros.
struct Decimal
{
    std::string significant;
    std::int64_t pointShift = 0;
};

// The earlier point is the smaller number; at the same point the digit texts order as the numbers
// do, a text that begins the other being the smaller. Only the digits up to the first difference
// are read, so a long text costs no more than the shorter one.
std::strong_ordering compare(const Decimal &a, const Decimal &b)
{
    if (a.pointShift != b.pointShift)
        return a.pointShift <=> b.pointShift;
    return a.significant <=> b.significant;
}

// "d.ddde-x": only the significant digits and a short exponent reach the library.
std::string shortScientific(const Decimal &value)
{
    const std::string &significant = value.significant;
    std::string text;
    text.reserve(significant.size() + 32);
    text.push_back(significant.front());
    if (significant.size() > 1) {
        text.push_back('.');
        text.append(significant, 1);
    }
    text.push_back('e');
    std::array<char, 24> exponent{};
    const auto printed =
        std::to_chars(exponent.data(), exponent.data() + exponent.size(), value.pointShift - 1);
    text.append(exponent.data(), printed.ptr);
    return text;
}

// The value is rounded twice, as a reading into the x87 extended format (a 64-bit significand,
// to nearest, ties to even, with an exponent range that keeps every double's neighbourhood
// normal) followed by a rounding to double (ties to even) would. That gives the correctly rounded
// double except where the first rounding lands exactly on a midpoint between two adjacent
// doubles: the second then ties to the even one. Every such midpoint is an extended number, so
// the first rounding never passes one, and it lands on one when the value lies within half an
// extended step of it, half a step included (the midpoint's significand is even and takes that
// tie). Only the two midpoints next to the correctly rounded double can be that close; each bound
// is a binary fraction whose exact decimal expansion (at most some 820 digits) is compared with
// the text's digits.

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

// `value` rounded through the extended format, from `nearest`, its correctly rounded double
// (positive and finite); nullopt beyond the largest double.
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

std::optional<double> compose(bool negative, const Decimal &value)
{
    if (value.significant.empty())
        return signedZero(negative);
    // Far outside double's range the library would only report a range error; deciding here
    // keeps the exponent text short.
    if (value.pointShift > 5000)
        return std::nullopt;
    if (value.pointShift < -5000)
        return signedZero(negative);

    const std::string text = shortScientific(value);
    double nearest = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), nearest);
    if (error == std::errc::result_out_of_range) {
        // The extended rounding stays beyond the range too: a value that rounds to infinity lies
        // at or above the midpoint above the largest double, one that rounds to zero at or below
        // the midpoint between zero and the smallest subnormal, and both ties go that way.
        if (value.pointShift < 0)
            return signedZero(negative);
        return std::nullopt;
    }
    if (error != std::errc() || last != text.data() + text.size())
        return std::nullopt;
    const std::optional<double> magnitude = roundedThroughExtended(value, nearest);
    if (!magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

// A finite non-zero value rounded to 15 significant digits: value = ±d.ddd * 10^exponent.
struct Rounded
{
    std::string digits; // without trailing zeros, at least one
    bool negative = false;
    int exponent = 0;
};

std::optional<Rounded> roundTo15Digits(double value)
{
    // to_chars never looks at the C locale, which the application sets from the environment.
    std::array<char, 32> buffer{};
    const auto [last, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                             std::chars_format::scientific, 14);
    if (error != std::errc())
        return std::nullopt;
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(last - buffer.data()));

    Rounded rounded;
    rounded.negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    for (std::size_t i = rounded.negative ? 1 : 0; i < mark; ++i) {
        if (scientific[i] != '.')
            rounded.digits.push_back(scientific[i]);
    }
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0')
        rounded.digits.pop_back();
    // from_chars takes a minus but not a plus.
    std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), rounded.exponent);
    return rounded;
}

void appendDigits(QString &out, std::string_view digits)
{
    for (const char c : digits)
        out.append(QChar(static_cast<char16_t>(c)));
}

QString plainNotation(const Rounded &rounded, QChar separator)
{
    QString result;
    if (rounded.negative)
        result.append(u'-');
    const std::string_view digits(rounded.digits);
    if (rounded.exponent < 0) {
        result.append(u'0');
        result.append(separator);
        result.append(QString(-rounded.exponent - 1, u'0'));
        appendDigits(result, digits);
        return result;
    }
    const auto wholeDigits = static_cast<std::size_t>(rounded.exponent) + 1;
    if (digits.size() <= wholeDigits) {
        appendDigits(result, digits);
        result.append(QString(static_cast<qsizetype>(wholeDigits - digits.size()), u'0'));
    } else {
        appendDigits(result, digits.substr(0, wholeDigits));
        result.append(separator);
        appendDigits(result, digits.substr(wholeDigits));
    }
    return result;
}

QString exponentNotation(const Rounded &rounded, QChar separator)
{
    QString result;
    if (rounded.negative)
        result.append(u'-');
    const std::string_view digits(rounded.digits);
    appendDigits(result, digits.substr(0, 1));
    if (digits.size() > 1) {
        result.append(separator);
        appendDigits(result, digits.substr(1));
    }
    result.append(u'E');
    if (rounded.exponent < 0)
        result.append(u'-');
    result.append(QString::number(rounded.exponent < 0 ? -rounded.exponent : rounded.exponent));
    return result;
}

} // namespace

std::optional<std::int32_t> parseInteger(QStringView text)
{
    const qsizetype pos = skipSpaces(text, 0);
    if (pos == text.size())
        return std::nullopt;
    const QChar first = text[pos];
    if (first == u'$' || first == u'x' || first == u'X')
        return parseHexPattern(text, pos + 1);
    if (first == u'0' && pos + 1 < text.size() && (text[pos + 1] == u'x' || text[pos + 1] == u'X'))
        return parseHexPattern(text, pos + 2);
    return parseDecimal(text, pos);
}

std::optional<double> textToFloat(QStringView text, QChar separator)
{
    const QStringView number = withoutSurroundingSpaces(text);
    const bool negative = number.startsWith(u'-');
    const qsizetype signLength = negative || number.startsWith(u'+') ? 1 : 0;
    Mantissa mantissa = scanMantissa(number, signLength, separator);
    if (!mantissa.anyDigit)
        return std::nullopt;
    const std::optional<Exponent> exponent = scanExponent(number, mantissa.end);
    if (!exponent || exponent->end != number.size())
        return std::nullopt;
    return compose(negative, Decimal{std::move(mantissa.significant),
                                     saturatingAdd(mantissa.pointShift, exponent->value)});
}

QString conversionErrorMessage(QStringView text)
{
    QString message;
    message.reserve(text.size() + 40);
    message.append(u'\'');
    message.append(text);
    message.append(u"' is not a valid floating point value");
    return message;
}

QString floatToText(double value, QChar separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    const std::optional<Rounded> rounded = roundTo15Digits(value);
    if (!rounded)
        return QString();
    if (rounded->exponent >= -5 && rounded->exponent <= 14)
        return plainNotation(*rounded, separator);
    return exponentNotation(*rounded, separator);
}

} // namespace convert

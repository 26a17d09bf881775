// The text-to-float conversion: the text scanned into its sign, significant digits and decimal
// exponent, read by the standard library, then rounded through the extended format
// (extendedrounding.cpp); and the message of its error.
#include "convert/conversions.h"
#include "convert/internal.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace convert {

namespace {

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

} // namespace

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

} // namespace convert

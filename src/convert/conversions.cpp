#include "convert/conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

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

// An exponent this large puts any mantissa a text can hold far outside the extended range, so the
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
    qsizetype pos = skipSpaces(text, 0);
    qsizetype end = text.size();
    while (end > pos && text[end - 1].unicode() == space)
        --end;
    if (pos == end)
        return std::nullopt;

    bool negative = false;
    if (text[pos] == u'+' || text[pos] == u'-') {
        negative = text[pos] == u'-';
        ++pos;
    }

    // The mantissa is reduced to its significant digits and the position of the decimal point
    // relative to the first of them: leading and trailing zeros, however many, then cost one pass
    // and never reach the buffer handed to the library.
    std::string significant;
    std::int64_t pointShift = 0; // value = 0.<significant> * 10^(pointShift + exponent)
    std::size_t trailingZeros = 0;
    bool anyDigit = false;
    auto takeDigit = [&](char16_t c, bool beforeSeparator) {
        anyDigit = true;
        if (c == u'0' && significant.empty()) {
            if (!beforeSeparator)
                --pointShift;
            return;
        }
        if (beforeSeparator)
            ++pointShift;
        if (c == u'0') {
            ++trailingZeros;
            return;
        }
        significant.append(trailingZeros, '0');
        trailingZeros = 0;
        significant.push_back(static_cast<char>(c));
    };

    for (; pos < end && isDecimalDigit(text[pos].unicode()); ++pos)
        takeDigit(text[pos].unicode(), true);
    if (pos < end && text[pos] == separator) {
        ++pos;
        for (; pos < end && isDecimalDigit(text[pos].unicode()); ++pos)
            takeDigit(text[pos].unicode(), false);
    }
    if (!anyDigit)
        return std::nullopt;

    std::int64_t exponent = 0;
    if (pos < end && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == u'+' || text[pos] == u'-')) {
            negativeExponent = text[pos] == u'-';
            ++pos;
        }
        if (pos == end || !isDecimalDigit(text[pos].unicode()))
            return std::nullopt;
        for (; pos < end && isDecimalDigit(text[pos].unicode()); ++pos) {
            if (exponent < exponentCap)
                exponent = exponent * 10 + (text[pos].unicode() - u'0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != end)
        return std::nullopt;

    if (significant.empty())
        return negative ? -0.0 : 0.0;

    // Far outside the extended range the library would only report a range error; deciding here
    // keeps the exponent text short and makes an underflow a plain zero rather than a failure.
    const std::int64_t decimalExponent = saturatingAdd(pointShift, exponent);
    if (decimalExponent > 5000)
        return std::nullopt;
    if (decimalExponent < -5000)
        return negative ? -0.0 : 0.0;

    std::string buffer;
    buffer.reserve(significant.size() + 32);
    if (negative)
        buffer.push_back('-');
    buffer.push_back(significant.front());
    if (significant.size() > 1) {
        buffer.push_back('.');
        buffer.append(significant, 1);
    }
    buffer.push_back('e');
    buffer.append(std::to_string(decimalExponent - 1));

    long double extended = 0;
    const auto [last, error] =
        std::from_chars(buffer.data(), buffer.data() + buffer.size(), extended);
    if (error == std::errc::result_out_of_range) {
        if (decimalExponent < 0)
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || last != buffer.data() + buffer.size())
        return std::nullopt;
    const double value = static_cast<double>(extended);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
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

    // to_chars never looks at the C locale, which the application sets from the environment.
    std::array<char, 32> buffer{};
    const auto [last, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                             std::chars_format::scientific, 14);
    if (error != std::errc())
        return QString();
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(last - buffer.data()));

    // "-d.dddddddddddddde-xxx": the digits and the exponent of the value rounded to 15 digits.
    const bool negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < mark; ++i) {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);

    QString result;
    if (negative)
        result.append(u'-');
    const auto appendDigits = [&result](std::string_view part) {
        for (const char c : part)
            result.append(QChar(static_cast<char16_t>(c)));
    };
    const std::string_view all(digits);

    if (exponent >= -5 && exponent <= 14) {
        if (exponent < 0) {
            result.append(u'0');
            result.append(separator);
            result.append(QString(-exponent - 1, u'0'));
            appendDigits(all);
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (all.size() <= integerDigits) {
                appendDigits(all);
                result.append(QString(static_cast<qsizetype>(integerDigits - all.size()), u'0'));
            } else {
                appendDigits(all.substr(0, integerDigits));
                result.append(separator);
                appendDigits(all.substr(integerDigits));
            }
        }
        return result;
    }

    appendDigits(all.substr(0, 1));
    if (all.size() > 1) {
        result.append(separator);
        appendDigits(all.substr(1));
    }
    result.append(u'E');
    if (exponent < 0)
        result.append(u'-');
    result.append(QString::number(exponent < 0 ? -exponent : exponent));
    return result;
}

} // namespace convert

// The general float format: the value rounded to 15 significant digits by the standard library,
// then written in plain or exponent notation with the given separator.
#include "convert/conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace convert {

namespace {

// A finite non-zero value rounded to 15 significant digits: value = ±d.ddd * 10^exponent.
struct Rounded
{
    std::string digits; // without trailing zeros, at least one
    bool negative = false;
    int exponent = 0;
};

// Prints the value in scientific form and takes that text apart: 0.15 prints as
// 1.50000000000000e-01, which gives the digits "15" and the exponent -1. The value must be finite,
// since the parsing relies on finding an 'e'; floatToText handles NaN, infinities and zero before
// calling.
std::optional<Rounded> roundTo15Digits(double value)
{
    // to_chars never looks at the C locale, which the application sets from the environment.
    std::array<char, 32> buffer{};
    // The precision counts the digits after the point, so 14 of them and the one before it make
    // 15. The longest text, with a sign and a three-digit exponent, takes 22 characters.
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
        // The first significant digit stands at place -exponent after the separator, so one zero
        // fewer goes before it: 0.00012 has exponent -4 and gets three zeros, then "12".
        result.append(QString(-rounded.exponent - 1, u'0'));
        appendDigits(result, digits);
        return result;
    }
    const auto wholeDigits = static_cast<std::size_t>(rounded.exponent) + 1;
    // Zeros dropped from the whole part are put back here: 1500 is held as "15" with exponent 3,
    // so two zeros follow and no separator is written. With 12.5, "125" and exponent 1, the split
    // falls after two digits.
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

QString floatToText(double value, QChar separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal to 0 as well, so it prints without a sign.
    if (value == 0)
        return QStringLiteral("0");
    const std::optional<Rounded> rounded = roundTo15Digits(value);
    if (!rounded)
        return QString();
    // The exponent is the one after rounding: 999999999999999.9 rounds up to 1 with exponent 15
    // and prints as 1E15. Up to 14 the whole part has at most 15 digits, so padding zeros never
    // stand in for digits lost to rounding.
    if (rounded->exponent >= -5 && rounded->exponent <= 14)
        return plainNotation(*rounded, separator);
    return exponentNotation(*rounded, separator);
}

} // namespace convert

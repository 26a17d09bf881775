// What the conversions' files share, for this folder alone: the character tests of the two parses,
// and the decimal value that the text-to-float scan hands to the extended rounding.
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>

namespace convert {

inline constexpr char16_t space = u' ';

inline bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline qsizetype skipSpaces(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos].unicode() == space)
        ++pos;
    return pos;
}

// A positive decimal number 0.<significant> * 10^pointShift, its digits without leading or
// trailing zeros.
struct Decimal
{
    std::string significant;
    std::int64_t pointShift = 0;
};

// `value` rounded through the extended format, from `nearest`, its correctly rounded double
// (positive and finite); nullopt beyond the largest double.
std::optional<double> roundedThroughExtended(const Decimal &value, double nearest);

} // namespace convert

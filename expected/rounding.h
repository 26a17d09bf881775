// The value a double keeps when printed with 15 significant digits and read back, computed with
// the standard library alone: the C locale, which QCoreApplication sets from the environment,
// plays no part.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace rounding {

// The value printed in scientific notation with 15 significant digits, in `buffer`.
inline std::string_view printedTo15Digits(double value, std::array<char, 64> &buffer)
{
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    return {buffer.data(), printed.ptr};
}

inline double roundedTo15Digits(double value)
{
    std::array<char, 64> buffer{};
    const std::string_view text = printedTo15Digits(value, buffer);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

// A finite value rounded to 15 significant digits, with the decimal exponent of the rounded value.
struct RoundedTo15Digits
{
    double value;
    int exponent;
};

// Nullopt when the value is not finite, or when 15 digits round it past the largest double: the
// rounded value is then one that no double holds.
inline std::optional<RoundedTo15Digits> roundedTo15DigitsWithExponent(double value)
{
    std::array<char, 64> buffer{};
    const std::string_view text = printedTo15Digits(value, buffer);
    const char *end = text.data() + text.size();
    const char *mark = std::find(text.data(), end, 'e');
    if (mark == end)
        return std::nullopt; // an infinity or a NaN
    RoundedTo15Digits rounded{};
    if (std::from_chars(text.data(), end, rounded.value).ec != std::errc())
        return std::nullopt;
    const char *exponent = mark + 1;
    if (*exponent == '+')
        ++exponent; // from_chars reads a minus but no plus
    std::from_chars(exponent, end, rounded.exponent);
    return rounded;
}

} // namespace rounding

// The value a double keeps when printed with 15 significant digits and read back, computed with
// the standard library alone: the C locale, which QCoreApplication sets from the environment,
// plays no part.
#pragma once

#include <array>
#include <charconv>

inline double roundedTo15Digits(double value)
{
    std::array<char, 64> buffer{};
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    double rounded = 0;
    std::from_chars(buffer.data(), printed.ptr, rounded);
    return rounded;
}

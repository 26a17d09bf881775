// The general float format on every double: the special values print as their names; any other
// prints with 15 significant digits at most, in plain notation exactly while the decimal exponent
// lies in -5 to 14, without trailing fraction zeros, and reads back as the value rounded to 15
// significant digits.
#include "fuzzing.h"

#include "convert/conversions.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

// Input: eight bytes of the double's bits, then one byte choosing the separator and two of a
// separator of the fuzzer's own choice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<std::uint8_t, sizeof(double) + fuzzing::kSeparatorBytes> bytes{};
    std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
    double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    const QChar separator = fuzzing::separatorFrom(bytes.data() + sizeof value);

    const QString printed = convert::floatToText(value, separator);
    const std::string input = fuzzing::exact(value) + " with separator " +
                              fuzzing::describe(QStringView(&separator, 1)) + " printed as " +
                              fuzzing::describe(printed);

    if (std::isnan(value)) {
        if (printed != u"NAN")
            fuzzing::fail("NaN does not print as NAN", input);
        return 0;
    }
    if (std::isinf(value)) {
        if (printed != (value > 0 ? u"INF" : u"-INF"))
            fuzzing::fail("an infinity does not print as its name", input);
        return 0;
    }
    if (value == 0) {
        if (printed != u"0")
            fuzzing::fail("zero does not print as 0", input);
        return 0;
    }

    const auto read = fuzzing::readPrinted(printed, separator);
    const auto roundedWithExponent = rounding::roundedTo15DigitsWithExponent(value);
    if (!roundedWithExponent) {
        // Next to the largest double, 15 digits round past it: the text is still the rounded
        // value, which no double holds, so neither reading may accept it.
        if (read || convert::textToFloat(printed, separator))
            fuzzing::fail("a value rounded beyond the largest double reads back", input);
        return 0;
    }
    const double rounded = roundedWithExponent->value;
    if (!read || std::memcmp(&*read, &rounded, sizeof rounded) != 0)
        fuzzing::fail("from_chars reads back " + fuzzing::describe(read) + ", not " +
                          fuzzing::exact(rounded),
                      input);
    // The program's conversion reads in extended precision and then rounds to double, which can
    // land one step away from from_chars' direct reading: it must agree to 15 digits, and to the
    // last bit with the independent extended reading.
    const auto reconverted = convert::textToFloat(printed, separator);
    const auto extended = fuzzing::referenceFloat(printed, separator);
    if (!reconverted || !extended || std::memcmp(&*reconverted, &*extended, sizeof rounded) != 0 ||
        rounding::roundedTo15Digits(*reconverted) != rounded)
        fuzzing::fail("the conversion reads back " + fuzzing::describe(reconverted) + ", not " +
                          fuzzing::exact(rounded) + " to 15 digits",
                      input);

    const int exponent = roundedWithExponent->exponent;
    const bool plain = exponent >= -5 && exponent <= 14;
    if (plain == printed.contains(u'E'))
        fuzzing::fail("plain notation does not follow the exponent " + std::to_string(exponent),
                      input);

    const qsizetype mark = printed.indexOf(u'E');
    const QStringView mantissa = QStringView(printed).left(mark < 0 ? printed.size() : mark);
    // The digits from the first non-zero one to the last: zeros that only fill the places of a
    // whole number do not count.
    QString digits;
    for (const QChar c : mantissa) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.size() > 15)
        fuzzing::fail("more than 15 significant digits", input);
    if (mantissa.contains(separator) && (mantissa.endsWith(u'0') || mantissa.endsWith(separator)))
        fuzzing::fail("a trailing fraction zero or a bare separator", input);
    return 0;
}

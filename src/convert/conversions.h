// The number conversions the score entry rests on: a whole-text integer parse, a text-to-float
// conversion that accepts only the locale's decimal separator, and the general float-to-text
// format. Plain functions over Qt Core strings; no widget, no global state.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace convert {

// Whole-text signed 32-bit integer parse. Leading spaces (U+0020 only) are skipped; then either an
// optional '+' or '-' and decimal digits, or a hexadecimal form introduced by "$", "x", "X", "0x"
// or "0X" (no sign before it) with hexadecimal digits in either case, read as a 32-bit pattern (a
// pattern with the top bit set gives a negative value; leading zeros do not count towards its
// eight digits). Nothing may follow the number. Fails (nullopt) on an empty text, any other
// character, a decimal value outside the 32-bit range or a pattern wider than 32 bits.
std::optional<std::int32_t> parseInteger(QStringView text);

// Text-to-float conversion. Leading and trailing spaces are skipped; then an optional sign,
// digits, optionally `separator` followed by more digits, and an optional exponent ('E' or 'e', an
// optional sign, digits). At least one mantissa digit is needed. The value is rounded twice, each
// time to nearest with ties to even: first to a 64-bit binary significand (with an exponent range
// wide enough that it stays normal wherever doubles lie), then to double. That is the correctly
// rounded double except for a value within half a 64-bit step of a midpoint between two adjacent
// doubles, which takes the even one of the two; the result is the same on every platform. Fails
// on anything else (a sign or a space after the separator, a hexadecimal form, a thousands
// separator, any other separator) and on a result too large for a double, which starts half a
// 64-bit step below the midpoint above the largest double.
std::optional<double> textToFloat(QStringView text, QChar separator);

// The message of the conversion error for `text`: "'<text>' is not a valid floating point value".
QString conversionErrorMessage(QStringView text);

// General float format: 15 significant digits, trailing fraction zeros dropped, `separator` as
// the decimal separator, no thousands separator. Plain notation while the decimal exponent lies in
// -5 to 14 (every score prints this way); otherwise mantissa, 'E', the exponent's sign when
// negative and its digits without leading zeros (1E20, 1,5E-7). NaN and infinities print as
// "NAN", "INF" and "-INF".
QString floatToText(double value, QChar separator);

} // namespace convert

// What the fuzz targets share: how raw bytes become field texts and separators, an independent
// reading of each number format (the plain grammar plus the standard library's from_chars), and
// the way a broken property is reported.
#pragma once

#include "rounding.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fuzzing {

// Bytes as a text. An even first byte reads the rest as Latin-1, one character per byte, which
// keeps mutations close to what is typed; an odd one reads UTF-16 pairs (little-endian), which
// reaches Cyrillic, other scripts' digits, lone surrogates and every other code unit.
QString textFrom(const std::uint8_t *data, std::size_t size);

// The bytes a separator is read from: one that chooses, two of a character of the fuzzer's own.
inline constexpr std::size_t kSeparatorBytes = 3;

// A decimal separator as a locale could give it, read from the kSeparatorBytes at `bytes`: the
// first chooses the comma, the full stop, the Arabic decimal separator, or the character of the
// next two (UTF-16, little-endian) when that is none of the characters the number grammar itself
// uses (digits, signs, exponent letters, the space).
QChar separatorFrom(const std::uint8_t *bytes);

// The whole-text integer read independently: spaces, then a sign and decimal digits read by
// std::from_chars, or a hexadecimal prefix and at most eight significant hexadecimal digits.
std::optional<std::int32_t> referenceInteger(QStringView text);

// The text-to-float conversion read independently: the grammar checked on its own, then the
// digits read by std::from_chars into long double and rounded to double. A reference only where
// long double is the x87 extended format (x86-64 Linux); fuzzing.cpp checks that it is.
std::optional<double> referenceFloat(QStringView text, QChar separator);

// A number as the program prints it, read back by std::from_chars after putting a full stop in
// place of `separator`; nullopt when it is not a plain decimal or exponent form.
std::optional<double> readPrinted(QStringView text, QChar separator);

// Exact text of a double, for reports.
std::string exact(double value);
std::string describe(const std::optional<double> &value);
std::string describe(QStringView text);

// Reports a broken property with the input that broke it, then aborts so that libFuzzer keeps
// the input as a finding.
[[noreturn]] void fail(const std::string &property, const std::string &input);

} // namespace fuzzing

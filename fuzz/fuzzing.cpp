#include "fuzzing.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace fuzzing {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The text as ASCII, or nullopt when it holds any other character.
std::optional<std::string> ascii(QStringView text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        result.push_back(static_cast<char>(c.unicode()));
    }
    return result;
}

bool allOf(const std::string &text, std::size_t from, bool (*test)(char))
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!test(text[i]))
            return false;
    }
    return true;
}

} // namespace

QString textFrom(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return QString();
    QString text;
    if (data[0] % 2 == 0) {
        text.reserve(static_cast<qsizetype>(size - 1));
        for (std::size_t i = 1; i < size; ++i)
            text.append(QChar(static_cast<char16_t>(data[i])));
    } else {
        text.reserve(static_cast<qsizetype>(size / 2));
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    }
    return text;
}

QChar separatorFrom(const std::uint8_t *bytes)
{
    const auto other = static_cast<char16_t>(bytes[1] | (bytes[2] << 8));
    switch (bytes[0] % 4) {
    case 0:
        return u',';
    case 1:
        return u'.';
    case 2:
        return u'\u066B';
    default:
        break;
    }
    const bool usedByGrammar = (other >= u'0' && other <= u'9') || other == u'+' || other == u'-' ||
                               other == u'e' || other == u'E' || other == u' ';
    return usedByGrammar ? QChar(u',') : QChar(other);
}

std::optional<std::int32_t> referenceInteger(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    const auto rest = ascii(text.mid(start));
    if (!rest || rest->empty())
        return std::nullopt;
    const std::string &s = *rest;

    std::size_t hexFrom = std::string::npos;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X')
        hexFrom = 1;
    else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        hexFrom = 2;
    if (hexFrom != std::string::npos) {
        if (hexFrom == s.size() || !allOf(s, hexFrom, isHexDigit))
            return std::nullopt;
        std::size_t first = hexFrom;
        while (first + 1 < s.size() && s[first] == '0')
            ++first;
        if (s.size() - first > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        std::from_chars(s.data() + first, s.data() + s.size(), pattern, 16);
        return static_cast<std::int32_t>(pattern);
    }

    // from_chars takes a minus but no plus, and no sign after the first character.
    const std::size_t digitsFrom = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (digitsFrom == s.size() || !allOf(s, digitsFrom, isDigit))
        return std::nullopt;
    const char *begin = s.data() + (s[0] == '+' ? 1 : 0);
    std::int32_t value = 0;
    const auto [last, error] = std::from_chars(begin, s.data() + s.size(), value);
    if (error != std::errc() || last != s.data() + s.size())
        return std::nullopt;
    return value;
}

// The reference reads through long double, which gives the conversion's own rounding only where
// long double is the x87 extended format (64-bit significand, 15-bit exponent) and the library
// reads it correctly rounded, as on x86-64 Linux with glibc. Where long double is another format
// the targets do not build; MinGW-w64's from_chars has the format but not the rounding.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the float reference needs long double to be the x87 extended format");

std::optional<double> referenceFloat(QStringView text, QChar separator)
{
    // The separator becomes a full stop; a full stop that is not the separator, and any character
    // outside ASCII, cannot be part of a number.
    std::string s;
    s.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c == separator)
            s.push_back('.');
        else if (c.unicode() > 0x7F || c == u'.')
            return std::nullopt;
        else
            s.push_back(static_cast<char>(c.unicode()));
    }
    std::size_t begin = s.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t end = s.find_last_not_of(' ') + 1;

    // sign? digits* ('.' digits*)? with a digit somewhere, then (e sign? digits+)?
    std::size_t pos = begin;
    bool negative = false;
    if (s[pos] == '+' || s[pos] == '-') {
        negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t mantissa = pos;
    bool anyDigit = false;
    while (pos < end && isDigit(s[pos])) {
        ++pos;
        anyDigit = true;
    }
    if (pos < end && s[pos] == '.') {
        ++pos;
        while (pos < end && isDigit(s[pos])) {
            ++pos;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (pos < end && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < end && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        if (pos == end || !isDigit(s[pos]))
            return std::nullopt;
        while (pos < end && isDigit(s[pos]))
            ++pos;
    }
    if (pos != end)
        return std::nullopt;

    // from_chars reads no plus sign: put the minus back in front of the unsigned mantissa.
    std::string number = negative ? "-" : "";
    number.append(s, mantissa, end - mantissa);
    long double extended = 0;
    const auto [last, error] =
        std::from_chars(number.data(), number.data() + number.size(), extended);
    if (error == std::errc::result_out_of_range) {
        // Out of the extended range: too large is a failure, too small is a zero of its sign.
        errno = 0;
        const long double approximate = std::strtold(number.c_str(), nullptr);
        if (std::isinf(approximate))
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || last != number.data() + number.size())
        fail("the reference grammar let through what from_chars does not read", number);
    const double value = static_cast<double>(extended);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readPrinted(QStringView text, QChar separator)
{
    std::string s;
    for (const QChar c : text) {
        if (c == separator)
            s.push_back('.');
        else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'E')
            s.push_back(static_cast<char>(c.unicode()));
        else
            return std::nullopt;
    }
    double value = 0;
    const auto [last, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || last != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::string exact(double value)
{
    std::array<char, 64> buffer{};
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), printed.ptr);
}

std::string describe(const std::optional<double> &value)
{
    return value ? exact(*value) : std::string("nullopt");
}

std::string describe(QStringView text)
{
    // Escaped, so that control characters and lone surrogates show in the report.
    std::string result = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'"' && u != u'\\') {
            result.push_back(static_cast<char>(u));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(u));
            result.append(escape);
        }
    }
    return result + "\"";
}

void fail(const std::string &property, const std::string &input)
{
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n  input: %s\n", property.c_str(), input.c_str());
    std::abort();
}

} // namespace fuzzing

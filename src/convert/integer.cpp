// The whole-text integer parse: a decimal number with its sign, or a 32-bit hexadecimal pattern.
#include "convert/conversions.h"
#include "convert/internal.h"

namespace convert {

namespace {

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

} // namespace convert

// The text-to-float conversion under each decimal separator against an independent reading:
// every text gets the same double (to the last bit, the sign of zero included) or the same
// failure, and a text with a character outside the float alphabet is never accepted.
#include "fuzzing.h"

#include "convert/conversions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

bool sameDouble(const std::optional<double> &a, const std::optional<double> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

bool inFloatAlphabet(QChar c, QChar separator)
{
    return c == separator || c == u' ' || c == u'+' || c == u'-' || c == u'e' || c == u'E' ||
           (c >= u'0' && c <= u'9');
}

} // namespace

// Input: one byte choosing the separator, two bytes of a separator of the fuzzer's own choice,
// then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < fuzzing::kSeparatorBytes)
        return 0;
    const QChar separator = fuzzing::separatorFrom(data);
    const QString text =
        fuzzing::textFrom(data + fuzzing::kSeparatorBytes, size - fuzzing::kSeparatorBytes);

    const auto converted = convert::textToFloat(text, separator);
    const auto expected = fuzzing::referenceFloat(text, separator);
    const std::string input = fuzzing::describe(text) + " with separator " +
                              fuzzing::describe(QStringView(&separator, 1));

    if (!sameDouble(converted, expected)) {
        fuzzing::fail("conversion gives " + fuzzing::describe(converted) +
                          ", from_chars reading gives " + fuzzing::describe(expected),
                      input);
    }
    if (converted) {
        for (const QChar c : text) {
            if (!inFloatAlphabet(c, separator))
                fuzzing::fail("a character outside the alphabet was accepted", input);
        }
    }
    return 0;
}

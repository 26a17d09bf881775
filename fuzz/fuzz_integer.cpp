// The whole-text integer parse of the score fields against an independent reading: every text,
// accepted or not, gets the same answer, and a text with a character outside the integer
// alphabet is never accepted.
#include "fuzzing.h"

#include "convert/conversions.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool inIntegerAlphabet(QChar c)
{
    return c == u' ' || c == u'+' || c == u'-' || c == u'$' || c == u'x' || c == u'X' ||
           (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzzing::textFrom(data, size);
    const auto parsed = convert::parseInteger(text);
    const auto expected = fuzzing::referenceInteger(text);

    if (parsed != expected) {
        fuzzing::fail("parse gives " + (parsed ? std::to_string(*parsed) : "nullopt") +
                          ", from_chars reading gives " +
                          (expected ? std::to_string(*expected) : "nullopt"),
                      fuzzing::describe(text));
    }
    if (parsed) {
        for (const QChar c : text) {
            if (!inIntegerAlphabet(c))
                fuzzing::fail("a character outside the alphabet was accepted",
                              fuzzing::describe(text));
        }
    }
    return 0;
}

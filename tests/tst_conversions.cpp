// The number conversions behind the score entry: the integer parse, the text-to-float conversion
// with its locale separator, the error message and the general float format.
#include "convert/conversions.h"
#include "expected.h"
#include "rounding.h"

#include <QTest>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Counts characters, so a QString of this length takes two million bytes of UTF-16. Rows built
// from it check that long runs of spaces, zeros or digits change neither the result nor the range
// checks; a parser whose work grew with the square of the length would show up here as a very slow
// row.
constexpr qsizetype megabyte = 1'000'000;

// Exact decimal expansions of two subnormal neighbourhoods, without their exponent: 5 * 2^-1075 +
// 2^-1137, half an extended step above the midpoint between 2 and 3 times the smallest subnormal
// (times 10^-323), and 2^-1075 + 2^-1139, half a step above the midpoint between zero and the
// smallest subnormal (times 10^-324).
const QString subnormalMidpointPlusHalfStep =
    u"1,2351641146031163604949886868277067641256905932253297815922466804579664347661873688253832"
    u"659501705678666054277872287330091346794789423656786162692001291370583831517570449255261361"
    u"994093147566765970948594669176534851157567892540784966495829594840438926807450208375339075"
    u"282306804181643690122007290270347409491409319510583934792447024968266480582126198016930947"
    u"272523777368045657250679304112635132913271262591686877400935473167333425380129189225357156"
    u"643742780888427176540595143149191742341932456056264889637716359058162744099900050761503316"
    u"467927809320934289743822625396141818274024809448989700305654381780499484679774232444270774"
    u"176340073858922339040281446197085691023483429317178763860436524327534815429264169518745079"
    u"376456421103052050362114344065919747230740123000207399302230459881002389010973274707794189"
    u"453125"_s;
// Ends without an exponent, like the constant above, so that a row can append the exponent alone
// and get the exact value, or first another digit 1 and get a value larger by less than one unit
// of the last digit written here.
const QString lowestMidpointPlusHalfStep =
    u"2,4703282292062327210167607259839901948579017297954184984486345980190717028277074822318333"
    u"694233814291917678635987646853591783778094109894510422045053093652983000035011244245596806"
    u"912518270804638631262503722228852993855794651509347996677269145695179851104005331687951245"
    u"888291083876127155415380392443909939126185304272577025331801667527010509838997288237313274"
    u"679688068425839993259084755074546275723713808116533108750346742435689186765278891894992649"
    u"371521818336703312186204301931309704814291220025183607271330822512892477537487935555830444"
    u"521907963421107568446086093581294702364956050867806163639718895678782864552454174034987936"
    u"526469070770492050272280906429019430821541574550865897224636053690540675724106964366156162"
    u"081717699624605478073369051082768118076850307500518498255576149702505972527433186769485473"
    u"6328125"_s;

// 2^1024 - 2^970 - 2^959, half an extended step below the midpoint above the largest double, but
// for its last digit (4, and then E308).
const QString topMidpointMinusHalfStepBegin =
    u"1,797693134862315807888563143996034155397574415161002327807356655516474645293307977180425"
    u"436322039940450974788837518827813339030897362360685389279037389042736586199083525520569665"
    u"082159958394750168290809025250430313949671628832337253830180359737778552462009866366310278"
    u"9792884215814736931950196588290821744230"_s;

// Exact text of a double, so that a failing comparison shows the last bits that differ.
QString exact(double value)
{
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 64 always suffice and the error code of the result needs no check.
    std::array<char, 64> buffer{};
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double, so two different doubles never print alike: 0.1 + 0.2 shows as 0.30000000000000004,
    // not 0.3.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the length has to come from the returned end
    // pointer.
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

// Takes the optional itself, so that a failure message can be built for a refused text too,
// without reading a value that is not there.
QString describe(const std::optional<double> &value)
{
    return value ? exact(*value) : QStringLiteral("nullopt");
}

} // namespace

// Checks the functions of convert against tables of inputs. Qt Test finds the private slots
// through the meta-object and, for a slot such as parseInteger, first runs the slot of the same
// name with _data, then the test once for each row that it added. The two are tied by name alone,
// and QFETCH finds a column by its name and type, so a rename or a change of type has to be made
// on both sides. Round trips over a grid of scores then join the reading and the printing of
// floats.
class TestConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseInteger_data();
    void parseInteger();
    void textToFloat_data();
    void textToFloat();
    void conversionErrorMessage_data();
    void conversionErrorMessage();
    void floatToText_data();
    void floatToText();
    void scoresRoundTrip_data();
    void scoresRoundTrip();
};

// The rows fall into four groups: signed decimal numbers, hexadecimal numbers, malformed text, and
// very long input. A result must fit 32 bits, and text that does not fit is refused rather than
// clamped or wrapped.
void TestConversions::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");

    // The values must be streamed in the order in which the columns were added: text, ok,
    // expected.
    const auto accept = [](const char *name, const QString &text, int expected) {
        QTest::newRow(name) << text << true << expected;
    };
    // The 0 merely fills the column, as the test does not compare it when ok is false.
    const auto refuse = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << false << 0;
    };

    accept("plain", u"150"_s, 150);
    accept("zero", u"0"_s, 0);
    accept("plus sign", u"+150"_s, 150);
    accept("minus sign", u"-150"_s, -150);
    accept("minus zero", u"-0"_s, 0);
    accept("leading zeros", u"0000000000000000150"_s, 150);
    accept("leading spaces", u"   150"_s, 150);
    accept("spaces before sign", u"  -7"_s, -7);
    accept("largest", u"2147483647"_s, 2147483647);
    // Written through numeric_limits because 2147483648 does not fit an int, and in C++ the minus
    // sign is applied only after the literal has its type.
    accept("smallest", u"-2147483648"_s, std::numeric_limits<int>::min());
    accept("smallest with leading zeros", u"-000002147483648"_s, std::numeric_limits<int>::min());
    // The limit on the magnitude depends on the sign: 2147483648 is accepted after a minus but
    // refused alone or after a plus.
    refuse("one above largest", u"2147483648"_s);
    refuse("one below smallest", u"-2147483649"_s);
    refuse("plus smallest magnitude", u"+2147483648"_s);
    refuse("far above range", u"99999999999999999999"_s);

    // All five prefixes introduce the same digits: 6 * 16 + 4 = 100.
    accept("hex dollar", u"$64"_s, 100);
    accept("hex x", u"x64"_s, 100);
    accept("hex X", u"X64"_s, 100);
    accept("hex 0x", u"0x64"_s, 100);
    accept("hex 0X", u"0X64"_s, 100);
    accept("hex mixed case digits", u"$aBcD"_s, 0xABCD);
    accept("hex after spaces", u"  $10"_s, 16);
    // Hexadecimal digits give the 32-bit pattern, not a magnitude, so the upper half of the range
    // turns negative: FFFFFFFF is -1 and 80000000 is the smallest int. In decimal, anything above
    // 2147483647 is refused.
    accept("hex all bits set", u"$FFFFFFFF"_s, -1);
    accept("hex top bit only", u"$80000000"_s, std::numeric_limits<int>::min());
    accept("hex largest positive", u"$7FFFFFFF"_s, 2147483647);
    accept("hex leading zeros do not count", u"$000000064"_s, 100);
    // Ten zeros and then eight digits that count: FFFFFFFE is 2^32 - 2, which as a signed pattern
    // is -2. A limit on the length of the text instead of on the significant digits would refuse
    // this row.
    accept("hex many leading zeros, full width", u"0x0000000000FFFFFFFE"_s, -2);
    // Cut to 32 bits this would be 0, and the nine F digits of the next row would be -1, so both
    // rows catch a parser that wraps instead of refusing.
    refuse("hex 33 bits", u"$100000000"_s);
    refuse("hex nine significant digits", u"$FFFFFFFFF"_s);
    // A sign and a hexadecimal prefix exclude each other, in either order. A negative value is
    // written through its top bit, as in $FFFFFFFF.
    refuse("minus before hex", u"-$64"_s);
    refuse("plus before hex", u"+0x10"_s);
    refuse("hex prefix alone", u"$"_s);
    refuse("hex 0x alone", u"0x"_s);
    refuse("hex sign after prefix", u"$-1"_s);
    refuse("hex non-hex digit", u"$6G"_s);
    // After the dollar sign the rest must be digits, and the x of a second prefix is not one.
    refuse("hex doubled prefix", u"$0x1"_s);
    refuse("hex trailing space", u"$64 "_s);

    // A default QString is null as well as empty, and must be refused like any text without
    // digits.
    refuse("empty", QString());
    refuse("only spaces", u"    "_s);
    refuse("lone plus", u"+"_s);
    refuse("lone minus", u"-"_s);
    refuse("two signs", u"+-1"_s);
    refuse("space after sign", u"- 1"_s);
    // Spaces are skipped in front only. textToFloat differs here, as it takes them at both ends.
    refuse("trailing space", u"150 "_s);
    // Of the white space only the plain space is skipped, so a general test such as QChar::isSpace
    // would let this row and the next one through.
    refuse("leading tab", u"\t150"_s);
    refuse("leading no-break space", u"\u00A0150"_s);
    refuse("trailing sign", u"150-"_s);
    refuse("decimal fraction", u"150.0"_s);
    refuse("exponent", u"1E2"_s);
    refuse("thousands separator", u"1 000"_s);
    // These are the Arabic-Indic digits for 150. QChar::isDigit holds for them, so the parser must
    // compare with the ASCII range 0 to 9.
    refuse("non-ASCII digits", u"\u0661\u0665\u0660"_s);
    refuse("full-width digit", u"1\uFF15"_s);

    accept("megabyte of spaces", QString(megabyte, u' ') + u"150"_s, 150);
    accept("megabyte of zeros", QString(megabyte, u'0') + u"1"_s, 1);
    accept("megabyte of hex zeros", u"$"_s + QString(megabyte, u'0') + u"FF"_s, 255);
    // The running value must be checked as the digits come in; a check after the last digit would
    // look at a number that had already overflowed.
    refuse("megabyte of nines", QString(megabyte, u'9'));
    refuse("megabyte of hex digits", u"$"_s + QString(megabyte, u'F'));
}

void TestConversions::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);

    const std::optional<std::int32_t> result = convert::parseInteger(text);
    // A failed QCOMPARE leaves the function, so past this line has_value() equals ok and the
    // dereference below is valid whenever it runs.
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, expected);
}

// Rows give the separator explicitly, so the outcome does not depend on the locale of the machine.
// They cover plain forms, rounding through the 64-bit mantissa of the extended format, malformed
// text, and very long input.
void TestConversions::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");

    const QChar comma = u',';
    const QChar point = u'.';
    const QString spaces(megabyte, u' ');
    const QString zeros(megabyte, u'0');
    const auto accept = [](const char *name, const QString &text, QChar separator,
                           double expected) {
        QTest::newRow(name) << text << separator << true << expected;
    };
    const auto refuse = [](const char *name, const QString &text, QChar separator) {
        QTest::newRow(name) << text << separator << false << 0.0;
    };

    accept("score with fraction", u"150,5"_s, comma, 150.5);
    accept("three fraction digits", u"150,005"_s, comma, 150.005);
    accept("fraction of zeros", u"150,000"_s, comma, 150.0);
    accept("top of a score range", u"200,999"_s, comma, 200.999);
    accept("point separator", u"185.25"_s, point, 185.25);
    accept("whole number", u"150"_s, comma, 150.0);
    // Digits may be missing on one side of the separator but not on both: this row and the next
    // are numbers, while a separator alone is refused further down.
    accept("separator last", u"150,"_s, comma, 150.0);
    accept("separator first", u",5"_s, comma, 0.5);
    accept("minus before separator", u"-,5"_s, comma, -0.5);
    accept("plus sign", u"+150,5"_s, comma, 150.5);
    accept("minus sign", u"-150,5"_s, comma, -150.5);
    accept("spaces around", u"  -1,5e2  "_s, comma, -150.0);
    accept("exponent upper case", u"1,5E2"_s, comma, 150.0);
    accept("exponent plus", u"15e+1"_s, comma, 150.0);
    accept("exponent minus", u"15000E-2"_s, comma, 150.0);
    accept("exponent after separator", u"150,e1"_s, comma, 1500.0);
    accept("leading zeros", u"000150,5"_s, comma, 150.5);
    accept("small fraction", u"0,0001"_s, comma, 0.0001);
    accept("zero", u"0"_s, comma, 0.0);
    // A zero mantissa stays zero whatever the exponent, so the range check must not judge the
    // exponent alone: 1E99999 is refused below.
    accept("zero with huge exponent", u"0E99999"_s, comma, 0.0);
    accept("largest double", u"1,7976931348623157E308"_s, comma,
           std::numeric_limits<double>::max());
    // The exponent 309 alone lies past the range of a double, but the first digit stands one place
    // after the separator: 0.1 * 10^309 = 10^308, which fits.
    accept("beyond double before exponent", u"0,1E309"_s, comma, 1e308);
    accept("smallest subnormal", u"4,9406564584124654E-324"_s, comma,
           std::numeric_limits<double>::denorm_min());
    // Too small and too large are treated differently: a value that underflows is accepted as
    // zero, one that overflows is refused.
    accept("underflow reads as zero", u"1E-99999"_s, comma, 0.0);
    // Sixteen significant digits, one more than floatToText prints. Reading must still use the
    // last one and not stop at 150.
    accept("mantissa beyond 15 digits", u"150,0000000000001"_s, comma, 150.0000000000001);
    // 1 + 2^-53 + 2^-66: the 64-bit extended mantissa drops the 2^-66 and lands on the halfway
    // point between two doubles, which then ties to even; a direct double read would round up.
    accept("rounded through extended precision",
           u"1,000000000000000111035854989671722847788259969092905521392822265625"_s, comma, 1.0);

    // Rounding twice: a value within half an extended step (2^-64 relative) of a midpoint between
    // two doubles, half a step included, ties to the even one; a value just beyond is read as a
    // direct double read gives it. Each text is the exact decimal expansion of the binary value
    // named, or that and a little more or less; the expected doubles were worked out apart from
    // the program, in exact fractions.
    // 1 + 2^-53 + 2^-64, above the midpoint between 1 and the odd 1 + 2^-52.
    accept("half a step above a midpoint ties down",
           u"1,0000000000000001110765125711399292640635394491255283355712890625"_s, comma, 1.0);
    // The added digits 0001 follow the full expansion of the bound, so a reader that cuts the
    // mantissa at a fixed number of digits would take this for the row above and answer 1.0.
    accept("just beyond half a step above a midpoint",
           u"1,00000000000000011107651257113992926406353944912552833557128906250001"_s, comma,
           0x1.0000000000001p+0);
    // 1 + 3 * 2^-53 - 2^-64, below the midpoint between the odd 1 + 2^-52 and 1 + 2^-51.
    accept("half a step below a midpoint ties up",
           u"1,0000000000000003330126972789226869053891277872025966644287109375"_s, comma,
           0x1.0000000000002p+0);
    accept("just beyond half a step below a midpoint",
           u"1,000000000000000333012697278922686905389127787202596664428710937499999"_s, comma,
           0x1.0000000000001p+0);
    // Below a power of two the steps halve: 1 - 2^-54 - 2^-65 is half a step below the midpoint
    // between 1 - 2^-53 and 1, and 1 - 2^-54 - 2^-64 a whole one.
    accept("half a step below a midpoint below a power of two",
           u"0,99999999999999994446174371443003536796823027543723583221435546875"_s, comma, 1.0);
    accept("just beyond half a step below a power of two",
           u"0,9999999999999999444617437144300353679682302754372358322143554687499999"_s, comma,
           0x1.fffffffffffffp-1);
    // From 1 upwards half an extended step is 2^-64, below 1 it is 2^-65. The value lies 2^-64
    // below the midpoint, so a reader using the wider step would tie it up to 1.0.
    accept("the half step above a power of two is too wide below it",
           u"0,9999999999999999444346386601178977571180439554154872894287109375"_s, comma,
           0x1.fffffffffffffp-1);
    // Among the subnormals the extended format is still normal: its step follows the value.
    accept("subnormal half a step above a midpoint", subnormalMidpointPlusHalfStep + u"E-323"_s,
           comma, 0x0.0000000000002p-1022);
    // The digit 1 before the exponent lifts the value past the half step, and the result moves
    // from two to three times the smallest subnormal.
    accept("subnormal just beyond half a step above a midpoint",
           subnormalMidpointPlusHalfStep + u"1E-323"_s, comma, 0x0.0000000000003p-1022);
    accept("half a step above the midpoint below the smallest subnormal",
           lowestMidpointPlusHalfStep + u"E-324"_s, comma, 0.0);
    // The sign has to survive the rounding to zero. The test compares sign bits, because -0.0 ==
    // 0.0 would hold either way.
    accept("negative, half a step above the midpoint below the smallest subnormal",
           u"-"_s + lowestMidpointPlusHalfStep + u"E-324"_s, comma, -0.0);
    accept("just beyond half a step above the midpoint below the smallest subnormal",
           lowestMidpointPlusHalfStep + u"1E-324"_s, comma,
           std::numeric_limits<double>::denorm_min());
    // The midpoint above the largest double ties to 2^1024: an overflow.
    refuse("half a step below the midpoint above the largest double",
           topMidpointMinusHalfStepBegin + u"4E308"_s, comma);
    // The digits 399999 in place of the final 4 put the value just under the bound, so it rounds
    // to the largest double instead of overflowing.
    accept("just below half a step below the midpoint above the largest double",
           topMidpointMinusHalfStepBegin + u"399999E308"_s, comma,
           std::numeric_limits<double>::max());
    // Only the digits up to the first difference from a bound count; the rest of a long
    // mantissa tells only whether anything but zeros follows.
    accept("megabyte of zeros past half a step above a midpoint",
           u"1,0000000000000001110765125711399292640635394491255283355712890625"_s + zeros + u"1"_s,
           comma, 0x1.0000000000001p+0);
    accept("megabyte of nines short of half a step above a midpoint",
           u"1,0000000000000001110765125711399292640635394491255283355712890624"_s +
               QString(megabyte, u'9'),
           comma, 1.0);

    refuse("empty", QString(), comma);
    refuse("only spaces", u"   "_s, comma);
    refuse("separator alone", u","_s, comma);
    refuse("sign alone", u"-"_s, comma);
    refuse("sign and separator", u"+,"_s, comma);
    refuse("exponent without mantissa", u",e5"_s, comma);
    // Only the separator passed in is recognised; the other character is refused, not skipped as a
    // thousands mark, which would turn 150.5 into 1505.
    refuse("point when comma expected", u"150.5"_s, comma);
    refuse("comma when point expected", u"150,5"_s, point);
    refuse("two separators", u"150,5,0"_s, comma);
    refuse("thousands separator", u"1.150,5"_s, comma);
    refuse("space thousands separator", u"1 150,5"_s, comma);
    refuse("sign after separator", u"150,+5"_s, comma);
    refuse("space after separator", u"150, 5"_s, comma);
    refuse("space before separator", u"150 ,5"_s, comma);
    refuse("two signs", u"--150"_s, comma);
    // The hexadecimal forms that parseInteger takes are not numbers here.
    refuse("dollar hex", u"$64,000"_s, comma);
    refuse("0x hex", u"0x64,000"_s, comma);
    // Once the E is there at least one digit must follow, with or without a sign; the exponent is
    // not dropped to save the mantissa.
    refuse("exponent without digits", u"1E"_s, comma);
    refuse("exponent sign without digits", u"1E-"_s, comma);
    refuse("space inside exponent", u"1E 5"_s, comma);
    refuse("fraction in exponent", u"1E2,5"_s, comma);
    refuse("leading tab", u"\t150,5"_s, comma);
    refuse("trailing tab", u"150,5\t"_s, comma);
    // floatToText prints these words for values that are not finite, but they do not read back.
    refuse("infinity word", u"INF"_s, comma);
    refuse("not a number word", u"NAN"_s, comma);
    refuse("letter", u"150a"_s, comma);
    refuse("non-ASCII digit", u"15\u0660"_s, comma);
    refuse("beyond double", u"1E309"_s, comma);
    refuse("far beyond extended range", u"1E99999"_s, comma);
    refuse("negative beyond double", u"-2E308"_s, comma);

    accept("megabyte of spaces around", spaces + u"150,5"_s + spaces, comma, 150.5);
    accept("megabyte of leading zeros", zeros + u"150,5"_s, comma, 150.5);
    // The final 1 stands 1,000,001 places after the separator, far too small to move the result
    // off 150.
    accept("megabyte of fraction zeros", u"150,"_s + zeros + u"1"_s, comma, 150.0);
    // The 5 stands at place 1,000,002, so the value is 15 * 10^(1000003 - 1000002) = 150. The
    // exponent must be combined with the place of the digits before it is limited or judged.
    accept("megabyte of zeros shifted back", u"0,"_s + zeros + u"15E1000003"_s, comma, 150.0);
    // Leading zeros of the exponent do not count towards its size, so this is still 1.5 * 10^2.
    accept("megabyte of exponent zeros", u"1,5E"_s + zeros + u"2"_s, comma, 150.0);
    // The exponent itself would overflow any integer type, so it must saturate. Its sign then
    // decides: this row overflows and is refused, the next one underflows to zero.
    refuse("megabyte of exponent nines", u"1E"_s + QString(megabyte, u'9'), comma);
    accept("megabyte of negative exponent nines", u"1E-"_s + QString(megabyte, u'9'), comma, 0.0);
}

void TestConversions::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, ok);
    QFETCH(double, expected);

    const std::optional<double> result = convert::textToFloat(text, separator);
    QCOMPARE(result.has_value(), ok);
    // The comparison is exact, without a tolerance, since many rows differ from their neighbours
    // by a single last bit. The sign bits are compared as well, to tell -0.0 from 0.0.
    if (ok)
        QVERIFY2(*result == expected && std::signbit(*result) == std::signbit(expected),
                 qPrintable(describe(result) + u" != "_s + exact(expected)));
}

void TestConversions::conversionErrorMessage_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("score") << u"150.5"_s;
    QTest::newRow("empty") << QString();
    // The last row brings in a quote character and letters outside Latin-1, which a conversion
    // through an 8-bit string could lose.
    QTest::newRow("apostrophe and Cyrillic") << u"п'ять"_s;
}

void TestConversions::conversionErrorMessage()
{
    QFETCH(QString, text);

    // The wording comes from expected.h, so a change of the message has to be made there too.
    QCOMPARE(convert::conversionErrorMessage(text), expected::conversionError(text));
}

// The rows fix a general format of 15 significant digits without trailing zeros: plain notation
// from 0.00001 up to but not including 10^15, and an exponent outside that range.
void TestConversions::floatToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    const QChar comma = u',';
    const QChar point = u'.';
    const double infinity = std::numeric_limits<double>::infinity();

    QTest::newRow("score with fraction") << 150.5 << comma << u"150,5"_s;
    QTest::newRow("inner zero kept") << 100.05 << comma << u"100,05"_s;
    QTest::newRow("whole score") << 150.0 << comma << u"150"_s;
    QTest::newRow("top of a score range") << 200.999 << comma << u"200,999"_s;
    QTest::newRow("point separator") << 185.25 << point << u"185.25"_s;
    QTest::newRow("negative") << -2.5 << comma << u"-2,5"_s;
    QTest::newRow("zero") << 0.0 << comma << u"0"_s;
    // The sign of a zero is dropped in print, although textToFloat keeps it when reading.
    QTest::newRow("negative zero") << -0.0 << comma << u"0"_s;
    QTest::newRow("whole with trailing zeros") << 1500.0 << comma << u"1500"_s;
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << comma << u"0,3"_s;
    // 150.0000000000001 needs 16 digits. At 15 the last one goes, and the zeros and the separator
    // left behind go with it.
    QTest::newRow("below 15 digits dropped") << 150 + 1e-13 << comma << u"150"_s;
    QTest::newRow("rounded to 15 digits") << 1.23456789012345678 << comma << u"1,23456789012346"_s;
    // Three digits before the separator and twelve after make exactly 15, so nothing is lost.
    QTest::newRow("15th digit kept") << 150.000000000001 << comma << u"150,000000000001"_s;

    QTest::newRow("smallest plain exponent") << 0.00001 << comma << u"0,00001"_s;
    QTest::newRow("smallest plain, more digits") << 0.0000123 << comma << u"0,0000123"_s;
    QTest::newRow("below plain range") << 1e-6 << comma << u"1E-6"_s;
    // Plain or exponent form must be chosen after rounding to 15 digits: the value lies below
    // 0.00001, but rounds up to it and so prints plain.
    QTest::newRow("rounds up into plain range") << 0.000009999999999999999 << comma << u"0,00001"_s;
    QTest::newRow("largest plain exponent") << 123456789012345.0 << comma << u"123456789012345"_s;
    QTest::newRow("largest plain, with fraction")
        << 99999999999999.9 << comma << u"99999999999999,9"_s;
    QTest::newRow("above plain range") << 1e15 << comma << u"1E15"_s;
    // The same rule at the upper end: the 16 nines round up to 10^15, which no longer has a plain
    // form.
    QTest::newRow("rounds up out of plain range") << 999999999999999.9 << comma << u"1E15"_s;

    // The exponent carries no plus sign and no padding zeros, and the separator appears only when
    // digits follow it.
    QTest::newRow("exponent with fraction") << 1.5e20 << comma << u"1,5E20"_s;
    QTest::newRow("negative exponent") << 1.5e-7 << comma << u"1,5E-7"_s;
    QTest::newRow("negative value, negative exponent") << -1e-7 << point << u"-1E-7"_s;
    QTest::newRow("three-digit exponent") << 1e100 << comma << u"1E100"_s;
    // Rounding to 15 digits goes upwards here, so the printed number is larger than the largest
    // double and would be out of range if read again.
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << comma << u"1,79769313486232E308"_s;
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<double>::denorm_min() << point << u"4.94065645841247E-324"_s;

    QTest::newRow("not a number") << std::nan("") << comma << u"NAN"_s;
    QTest::newRow("infinity") << infinity << comma << u"INF"_s;
    QTest::newRow("negative infinity") << -infinity << comma << u"-INF"_s;
}

void TestConversions::floatToText()
{
    QFETCH(double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);

    QCOMPARE(convert::floatToText(value, separator), expected);
}

// Builds 101 * 7 = 707 scores, from 100,000 to 200,999. The chosen fractions include ones with
// leading and trailing zeros, where padding and trimming matter.
void TestConversions::scoresRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    for (int whole = 100; whole <= 200; ++whole) {
        for (const int fraction : {0, 1, 5, 10, 99, 500, 999}) {
            // The fraction counts thousandths, so it is padded to three digits: 5 must become 005,
            // as 150,5 would mean 500 thousandths.
            const QString text = u"%1,%2"_s.arg(whole).arg(fraction, 3, 10, QLatin1Char('0'));
            // Exact integers divided once: the correctly rounded double of the decimal score.
            const double expected = (whole * 1000 + fraction) / 1000.0;
            // The text doubles as the name of the row. The pointer from qPrintable lives only
            // until the end of this statement, which is enough because newRow copies the name.
            QTest::newRow(qPrintable(text)) << text << expected;
        }
    }
}

// Reads the score, prints it and reads the print again, so an error in either direction shows up,
// as does a disagreement between the two about the notation.
void TestConversions::scoresRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    const std::optional<double> read = convert::textToFloat(text, u',');
    // Testing read first guards the dereference, and a failure leaves the function, so *read is
    // valid in the lines below.
    QVERIFY2(read && *read == expected, qPrintable(describe(read) + u" != "_s + exact(expected)));

    const QString printed = convert::floatToText(*read, u',');
    const std::optional<double> reread = convert::textToFloat(printed, u',');
    // Compared with the value rounded to 15 digits and not with *read itself, because floatToText
    // prints no more digits than that.
    QVERIFY2(reread && *reread == rounding::roundedTo15Digits(*read),
             qPrintable(printed + u" reads back as "_s + describe(reread)));
}

// Starts the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"

/*
 * Checks the conversion between numbers and their texts in both directions, under a comma, a point
 * and an Arabic decimal separator. Parsing is compared with exact doubles, including ties and both
 * ends of the range, and bad syntax must fail differently from a value that is too large.
 * Formatting must give at most 15 significant digits, or fewer on request, with the separator of
 * the format. The two sides meet in the read-back test, where a formatted text is parsed and
 * formatted again without change.
 */
#include "NumberText.h"
#include "ErrorMatchers.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using Kind = ComputationError::Kind;

const NumberFormat comma{","};
const NumberFormat point{"."};

struct ParseCase {
    const char* text;
    // Compared with ==, so the parser has to round correctly to the last bit. For example
    // 9007199254740995 lies midway between the doubles ending in 994 and 996 and must go to 996,
    // the one with the even significand. The same comparison treats -0 and 0 as equal, so the sign
    // has a test of its own.
    double value;
};

// Each text reads the same under a comma and under a point locale.
const ParseCase acceptedTexts[] = {
    {"1,5", 1.5},
    {"1.5", 1.5},
    {"0,9", 0.9},
    {"5", 5.0},
    {"10", 10.0},
    {"-2", -2.0},
    {"+2", 2.0},
    {"\u22122,5", -2.5}, // U+2212 MINUS SIGN
    {"  1,5\t", 1.5},
    {",5", 0.5},
    {"5,", 5.0},
    {"007", 7.0},
    {"1e3", 1000.0},
    {"1,5E-2", 0.015},
    {"2e+2", 200.0},
    {"-0", 0.0},
    {"0,6", 0.6},
    {"0,02", 0.02},
    {"1e-400", 0.0},
    {"1e-310", 1e-310}, // a denormal
    {"1,7976931348623157e308", std::numeric_limits<double>::max()},
    // Exponent forms, correct rounding at ties and at the edges of the range.
    {"1e0005", 1e5},
    {"1E-0005", 1e-5},
    {"1e-0", 1.0},
    {"0e0", 0.0},
    {"0,1000000000000000055511151231257827", 0.1},
    {"9007199254740993", 9007199254740992.0}, // 2^53 + 1, a tie: to the even neighbour
    {"9007199254740995", 9007199254740996.0},
    {"9007199254740993,000000000000000000001", 9007199254740994.0}, // just above the tie
    {"1,7976931348623158e308", std::numeric_limits<double>::max()},
    {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589"
     "558632766878171540458953514382464234321326889464182768467546703537516986049910576551282"
     "076245490090389328944075868508455133942304583236903222948165808559332123348274797826204"
     "144723168738177180919299881250404026184124858368",
     std::numeric_limits<double>::max()},
    {"2,2250738585072014e-308", std::numeric_limits<double>::min()},
    {"2,2250738585072011e-308", 2.2250738585072009e-308}, // the largest denormal
    {"4,9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    {"2,4703282292062328e-324", std::numeric_limits<double>::denorm_min()}, // above its half
    {"2,4703282292062327e-324", 0.0},                                       // below its half
};

TEST(ParseNumber, AcceptsTheDocumentedGrammarUnderBothSeparators) {
    for (const auto& [text, value] : acceptedTexts) {
        // The format's own separator is not the only one taken: 1,5 and 1.5 must both parse under
        // either format.
        for (const auto* format : {&comma, &point}) {
            SCOPED_TRACE(std::string(text) + " with separator " + format->decimalSeparator);
            EXPECT_EQ(parseNumber(text, *format), value);
        }
    }
}

// signbit is needed because -0.0 == 0.0 holds. A text too small for a double gives a zero that
// still carries the sign of the text.
TEST(ParseNumber, KeepsTheSignOfZeroAndOfUnderflow) {
    EXPECT_TRUE(std::signbit(parseNumber("-0", comma)));
    EXPECT_TRUE(std::signbit(parseNumber("-1e-400", comma)));
    EXPECT_FALSE(std::signbit(parseNumber("1e-400", comma)));
}

TEST(ParseNumber, RejectsEverythingElseAsNotANumber) {
    // U+202F NARROW NO-BREAK SPACE is a group separator in some locales.
    const char* const rejected[] = {
        "",      "   ",   "-",     "+",     ",",     ".",     "e5",  "1e",         "1e+",
        "1,5,0", "1.5.0", "1,5.0", "1 000", "1 5",   "0x10",  "inf", "nan",        "-inf",
        "1,5a",  "a1",    "--1",   "+-1",   "1e5,0", "1e2.5", "١٢",  "1\u202F000", "\xFF",
    };
    // Several of these, such as 0x10, inf and nan, are texts that strtod would take, so the
    // grammar here is narrower than that of the C library.
    for (const char* text : rejected) {
        for (const auto* format : {&comma, &point}) {
            SCOPED_TRACE(std::string("'") + text + "' with " + format->decimalSeparator);
            EXPECT_FAILS_WITH(parseNumber(text, *format), Kind::NotANumber);
        }
    }
    // The explicit length 3 keeps the NUL and the 2 in the view. The literal is split because \02
    // in one piece would be read as a single octal escape.
    EXPECT_FAILS_WITH(parseNumber(std::string_view("1\0"
                                                   "2",
                                                   3),
                                  comma),
                      Kind::NotANumber);
}

// A locale separator is added to the comma and the point and does not replace them, but it counts
// only under the format that names it.
TEST(ParseNumber, AcceptsAMultiByteLocaleSeparator) {
    const NumberFormat arabic{"\u066B"}; // ARABIC DECIMAL SEPARATOR
    EXPECT_EQ(parseNumber("1\u066B5", arabic), 1.5);
    EXPECT_EQ(parseNumber("1,5", arabic), 1.5);
    EXPECT_FAILS_WITH(parseNumber("1\u066B5", comma), Kind::NotANumber);
}

TEST(ParseNumber, ReportsOverflowBeyondTheDoubleRange) {
    // 0,0001e313 equals 1e309, so the range check must look at the value and not at the exponent
    // alone. 1,7976931348623159e308 fails, while the accepted texts have the same number ending in
    // 8, which still rounds to the largest double.
    for (const char* text : {"1e309", "-1e309", "1,8e308", "1,7976931348623159e308",
                             "99999e99999999999999999999", "0,0001e313"}) {
        SCOPED_TRACE(text);
        EXPECT_FAILS_WITH(parseNumber(text, comma), Kind::Overflow);
    }
    // Long plain digits reach the same limits without an exponent: this is 1e400, and the text
    // with 400 zeros after the comma is 1e-401, which becomes 0.
    const std::string manyDigits = "1" + std::string(400, '0');
    EXPECT_FAILS_WITH(parseNumber(manyDigits, comma), Kind::Overflow);
    EXPECT_EQ(parseNumber("0," + std::string(400, '0') + "1", comma), 0.0);
    EXPECT_EQ(parseNumber("1e-99999999999999999999", comma), 0.0);
    // Exponents at the limits of a 64-bit integer, with digits before the mark.
    EXPECT_FAILS_WITH(parseNumber("0009223372036854771e9223372036854775807", comma),
                      Kind::Overflow);
    EXPECT_EQ(parseNumber("123e-9223372036854775808", comma), 0.0);
    // The three decimal places lower the exponent by 3 more, past the smallest 64-bit integer, so
    // adding the two without care would wrap round.
    EXPECT_EQ(parseNumber("0,001e-9223372036854775807", comma), 0.0);
    // Zero digits stay zero whatever the exponent, so this must not be reported as an overflow.
    EXPECT_EQ(parseNumber("0e99999999999999999999", comma), 0.0);
}

struct FormatCase {
    double value;
    // Just the comma form is listed; the test derives the point form from it.
    const char* commaText;
};

// The plain form covers 0.0001 up to 999999999999999; 1e-5 and 1e15 already take an exponent of at
// least two digits. Rounding comes before that choice, so 999999999999999.5 becomes 1e+15. The
// largest double would round to 1,79769313486232e+308, which no longer fits, so its last digit
// stays 1.
const FormatCase formatCases[] = {
    {1.5, "1,5"},
    {6.0, "6"},
    {2.0 * 3.0, "6"},
    {0.6, "0,6"},
    {0.02, "0,02"},
    {-0.0, "0"},
    {0.0, "0"},
    {-2.5, "-2,5"},
    {0.1 + 0.2, "0,3"}, // rounded to 15 significant digits
    {1.0 / 3.0, "0,333333333333333"},
    {123456789012345.0, "123456789012345"}, // 15 digits, no group separator
    {1e15, "1e+15"},
    {1e-5, "1e-05"},
    {0.0001, "0,0001"},
    {-1.25e-100, "-1,25e-100"},
    {std::numeric_limits<double>::max(), "1,79769313486231e+308"}, // not rounded out of range
    {-std::numeric_limits<double>::max(), "-1,79769313486231e+308"},
    // Where the exponent form begins and where rounding carries into the next power.
    {999999999999999.0, "999999999999999"},
    {999999999999999.5, "1e+15"},
    {9.9999999999999995, "10"},
    {0.000099999999999999991, "0,0001"},
    {1e16, "1e+16"},
    {1e-300, "1e-300"},
    {123456789012345678.0, "1,23456789012346e+17"},
    {std::numeric_limits<double>::min(), "2,2250738585072e-308"},
    {2.2250738585072009e-308, "2,2250738585072e-308"}, // the largest denormal
    {std::numeric_limits<double>::denorm_min(), "4,94065645841247e-324"},
};

TEST(FormatNumber, WritesFifteenDigitsInTheLocale) {
    for (const auto& [value, commaText] : formatCases) {
        SCOPED_TRACE(commaText);
        EXPECT_EQ(formatNumber(value, comma), commaText);
        // Swapping the character is enough because no group separators are written and a text has
        // at most one comma.
        std::string pointText = commaText;
        for (char& c : pointText)
            if (c == ',')
                c = '.';
        EXPECT_EQ(formatNumber(value, point), pointText);
    }
}

TEST(FormatNumber, ReadsBackToFifteenSignificantDigits) {
    // The last value has more than 15 significant digits, and the two limits sit where rounding
    // could leave the range or lose digits.
    const double values[] = {std::log(0.4),
                             1.0 / 3.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             -6.02214076e23,
                             0.0012345678901234567};
    for (const double value : values) {
        for (const auto* format : {&comma, &point}) {
            const std::string text = formatNumber(value, *format);
            SCOPED_TRACE(text);
            const double back = parseNumber(text, *format);
            // The text is the value rounded to 15 digits: writing it again changes nothing.
            EXPECT_EQ(formatNumber(back, *format), text);
            // Half a unit in the 15th digit is at most 5e-15 of the value, reached when the
            // leading digits are near 1.
            EXPECT_NEAR(back, value, std::fabs(value) * 5e-15);
        }
    }
}

// The largest double to three digits would be 1,80e308, beyond the range, so the 15-digit text is
// expected in its place. 999.5 rounds to 1.00e3 but is then written plainly as 1000.
TEST(FormatSignificant, RoundsToTheDigitsAsked) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {-0.916290731874155, 3, "-0,916"},
        {0.2763, 4, "0,2763"},
        {6.0, 4, "6"},         // no trailing zeros
        {0.0995, 3, "0,0995"}, // no binary noise after rounding
        {2.0000000000000004, 3, "2"},
        {1.23456e-8, 3, "1,23e-08"}, // exponent form as formatNumber writes it
        {-0.0004, 1, "-0,0004"},
        {-0.0, 3, "0"},
        {std::numeric_limits<double>::max(), 3, "1,79769313486231e+308"}, // 1,80e308 is beyond
        // Binary values exactly half-way round to the even digit.
        {0.125, 2, "0,12"},
        {0.375, 2, "0,38"},
        {2.5, 1, "2"},
        {3.5, 1, "4"},
        {999.5, 3, "1000"}, // rounded through the exponent form 1e+03
        {2.2250738585072009e-308, 3, "2,23e-308"},
        // The smallest denormal reads back from three digits as itself.
        {std::numeric_limits<double>::denorm_min(), 3, "4,94065645841247e-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSignificant(c.value, c.digits, comma), c.text) << c.value;
    EXPECT_EQ(formatSignificant(0.5, 3, point), "0.5");
    // Not a number is refused here with the same kind as in formatNumber.
    EXPECT_FAILS_WITH(formatSignificant(std::nan(""), 3, comma), Kind::InvalidArgument);
}

// The two non-finite values fail with different kinds: infinity counts as a result out of range,
// NaN as an argument without meaning.
TEST(FormatNumber, RefusesNonFiniteValues) {
    EXPECT_FAILS_WITH(formatNumber(std::numeric_limits<double>::infinity(), comma), Kind::Overflow);
    EXPECT_FAILS_WITH(formatNumber(std::nan(""), comma), Kind::InvalidArgument);
}

TEST(FormatInteger, WritesPlainDigits) {
    EXPECT_EQ(formatInteger(15), "15");
    EXPECT_EQ(formatInteger(5), "5");
    EXPECT_EQ(formatInteger(10), "10");
    EXPECT_EQ(formatInteger(-8), "-8");
    EXPECT_EQ(formatInteger(0), "0");
    // The smallest value has no positive counterpart in long long, so code that negated it before
    // writing digits would overflow.
    EXPECT_EQ(formatInteger(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

} // namespace

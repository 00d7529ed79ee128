/*
 * Checks how a mean and the half-width of its interval become two decimal texts and a shared power
 * of ten. A table drives the main test: its rows go through roundForReport with a decimal comma,
 * and the texts and the exponent must match exactly. The half-width decides the last place kept,
 * and the mean follows it. Separate tests cover other separators and the inputs that are refused.
 */
#include "ReportRounding.h"
#include "ErrorMatchers.h"

#include <limits>
#include <string>

namespace {

using Kind = ComputationError::Kind;

const NumberFormat comma{","};

// One input pair and its expected result. The printed numbers times 10^exponent give the rounded
// values: 1,23456 with exponent 4 stands for 12345.6. Exponent 0 means that the numbers are
// written plainly.
struct RoundingCase {
    double mean;
    double halfWidth;
    const char* roundedMean;
    const char* roundedHalfWidth;
    int exponent;
    const char* why;
};

// A half-width of 0.096 shows why the digit count is settled after rounding: one digit gives 0.1,
// which now leads with 1, so two digits are kept, 0,10, and the mean 1.23456 goes to hundredths,
// 1,23. With 1234.5 and 36 the half-width becomes 40; written plainly, its zero would look like a
// known digit, so both are divided by 10^3, giving 1,23 and 0,04.
const RoundingCase roundingCases[] = {
    // One significant digit, two when it is 1 or 2.
    {1.23456, 0.36, "1,2", "0,4", 0, "one digit"},
    {1.23456, 0.0149, "1,235", "0,015", 0, "leading 1: two digits"},
    {12.3456, 2.46, "12,3", "2,5", 0, "leading 2: two digits"},
    {1.23456, 0.096, "1,23", "0,10", 0, "rounds up to the next power: 0.1, so two digits"},
    {0.5, 0.0296, "0,500", "0,030", 0, "leading 2, though one digit would be 3"},
    {0.5, 0.0249, "0,500", "0,025", 0, "leading 2, one digit 2"},
    {6.03, 0.2763, "6,03", "0,28", 0, "leading 2, one digit 3"},
    {6.0, 0.34, "6,0", "0,3", 0, "the mean gets the place of the half-width"},
    {6.0, 9.6, "6", "10", 0, "rounds up to 10: two digits, to the units"},
    // Half away from zero, on the digits a reader sees.
    {12.25, 0.3, "12,3", "0,3", 0, "the mean at a tie"},
    {-12.25, 0.3, "\u221212,3", "0,3", 0, "a negative mean at a tie"},
    {1.0, 0.35, "1,0", "0,4", 0, "the half-width at a tie"},
    {1.0, 0.15, "1,00", "0,15", 0, "0.15 is a little below in binary, 0,15 to a reader"},
    {-0.01, 0.3, "0,0", "0,3", 0, "a negative mean that rounds to zero has no sign"},
    {9.96, 0.3, "10,0", "0,3", 0, "the mean rounds up to the next power"},
    // Plain between the places 10^-3 and 10^3, else one shared power of ten.
    {1234.5, 12, "1235", "12", 0, "order 3, the units kept"},
    {1234.5, 36, "1,23", "0,04", 3, "a tens digit kept: exponent form"},
    {12345.6, 0.3, "1,23456", "0,00003", 4, "order 4"},
    {9999.97, 0.3, "1,00000", "0,00003", 4, "the mean rounds up to order 4"},
    {0.00253, 0.00014, "0,00253", "0,00014", 0, "order -3"},
    {2.53e-4, 1.4e-5, "2,53", "0,14", -4, "order -4"},
    {2.53e-8, 1.41843e-9, "2,53", "0,14", -8, "a capacitance"},
    {-2.53e-8, 4.7e-10, "\u22122,53", "0,05", -8, "a negative capacitance"},
    {1e-9, 3e-8, "0", "3", -8, "the half-width is the larger"},
    {2e200, 1.2706e201, "0,2", "1,3", 201, "huge values"},
    {1.5e308, 1.79e308, "1,5", "1,8", 308, "near the top of the range"},
    {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), "1,8", "1,8", 308,
     "rounded beyond the largest double"},
    {5e-324, 5e-324, "5", "5", -324, "the smallest denormal"},
    {2.2250738585072009e-308, 1e-310, "2,225", "0,010", -308, "the largest denormal"},
    {1e16, 2e15, "1,00", "0,20", 16, "shortest digits written in exponent form"},
    {1.5e-5, 2e-6, "1,50", "0,20", -5, "small shortest digits in exponent form"},
    {0.00015, 2e-5, "1,50", "0,20", -4, "small shortest digits written plainly"},
    {0.125, 0.25, "0,13", "0,25", 0, "a binary tie of the mean rounds half up"},
    // No spread: the mean with its 15 digits.
    {6.0, 0.0, "6", "0", 0, "a whole mean"},
    {1230.0, 0.0, "1230", "0", 0, "a whole mean with zeros"},
    {0.1, 0.0, "0,1", "0", 0, "a decimal mean"},
    {1.0 / 3.0, 0.0, "0,333333333333333", "0", 0, "fifteen digits"},
    {-2.53e-8, 0.0, "\u22122,53", "0", -8, "a small mean"},
    {1e20, 0.0, "1", "0", 20, "a large mean"},
    {999999999999999.9, 0.0, "1", "0", 15, "fifteen digits carry into the next power"},
    {123456789012345680.0, 0.0, "1,23456789012346", "0", 17, "more than fifteen digits"},
    {0.0, 0.0, "0", "0", 0, "nothing at all"},
    {-0.0, 0.0, "0", "0", 0, "negative zero"},
};

TEST(RoundForReport, RoundsAsAReportDoes) {
    for (const auto& [mean, halfWidth, roundedMean, roundedHalfWidth, exponent, why] :
         roundingCases) {
        SCOPED_TRACE(why);
        // The literal 0.35 is stored slightly below its decimal value, so rounding the binary
        // number would give 0,3. The table expects 0,4, which needs rounding on the decimal
        // digits.
        const RoundedInterval rounded = roundForReport(mean, halfWidth, comma);
        // Compared as text because trailing zeros count: 6,0 and 6 are the same number but claim
        // different precision.
        EXPECT_EQ(rounded.mean, roundedMean);
        EXPECT_EQ(rounded.halfWidth, roundedHalfWidth);
        EXPECT_EQ(rounded.exponent, exponent);
    }
}

TEST(RoundForReport, WritesTheLocalesSeparator) {
    // The same numbers give 12,3 and 2,5 in the table, so the separator alone makes the
    // difference.
    const RoundedInterval point = roundForReport(12.3456, 2.46, NumberFormat{"."});
    EXPECT_EQ(point.mean, "12.3");
    EXPECT_EQ(point.halfWidth, "2.5");
    // A separator of more than one byte: U+066B ARABIC DECIMAL SEPARATOR.
    const RoundedInterval arabic = roundForReport(0.00253, 0.00014, NumberFormat{"\u066B"});
    // The separator takes two bytes in UTF-8, so code that reserved or replaced a single character
    // for it would fail here.
    EXPECT_EQ(arabic.mean, "0\u066B00253");
    EXPECT_EQ(arabic.halfWidth, "0\u066B00014");
}

// A negative or NaN half-width and a NaN mean are invalid arguments, while an infinity in either
// place is reported as an overflow. Callers can thus tell a meaningless input from a value that
// left the range of double.
TEST(RoundForReport, RejectsWhatIsNoInterval) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FAILS_WITH(roundForReport(1.0, -0.1, comma), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(roundForReport(1.0, nan, comma), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(roundForReport(nan, 0.1, comma), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(roundForReport(1.0, infinity, comma), Kind::Overflow);
    EXPECT_FAILS_WITH(roundForReport(-infinity, 0.1, comma), Kind::Overflow);
}

} // namespace

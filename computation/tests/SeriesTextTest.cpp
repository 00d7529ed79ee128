/*
 * Checks that a column of typed texts becomes numbers in the same order, and that a bad text stops
 * the parse with an error naming its cell. Blanks around a number and either decimal mark are
 * accepted, but grouping is refused under both formats.
 */
#include "SeriesText.h"
#include "ErrorMatchers.h"

#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;
using F = MeasurementField;

const NumberFormat comma{","};
const NumberFormat point{"."};

TEST(ParseSeries, ReadsEveryRowInOrder) {
    const std::vector<std::string> texts{"5,6", " 6.2 ", "5,9e0", "\u22126,3"};
    EXPECT_EQ(parseSeries(texts, F::Tt, comma), (std::vector{5.6, 6.2, 5.9, -6.3}));
    EXPECT_EQ(parseSeries({}, F::Tt, comma), std::vector<double>{});
}

TEST(ParseSeries, AFailingTextNamesItsRowAndQuantity) {
    // Rows in a cell count from 1. Where two texts are bad, the first is reported: 1e400 in row 2
    // comes before x in row 3.
    struct Case {
        std::vector<std::string> texts;
        const NumberFormat* format;
        Kind kind;
        JournalCell cell;
        const char* why;
    };
    const Case cases[] = {
        {{"1", "2", "abc"}, &comma, Kind::NotANumber, {F::Tt, 3}, "letters"},
        {{"", "2"}, &comma, Kind::NotANumber, {F::Tt, 1}, "an empty text"},
        {{"1", "1e400", "x"}, &comma, Kind::Overflow, {F::Tt, 2}, "beyond the range, first"},
        {{"1", "1.234,5"}, &comma, Kind::NotANumber, {F::Tt, 2}, "German grouping"},
        {{"1,234.5", "1"}, &point, Kind::NotANumber, {F::Tt, 1}, "English grouping"},
        {{"1 234,5"}, &comma, Kind::NotANumber, {F::Tt, 1}, "grouping by a space"},
        {{"0,5", "0,6", "0,7", "0,8", "0;9"}, &comma, Kind::NotANumber, {F::C, 5}, "row 5 of C"},
    };
    for (const auto& [texts, format, kind, cell, why] : cases) {
        SCOPED_TRACE(why);
        // The quantity passed in comes from the expected cell, so the error has to carry back what
        // the caller gave.
        EXPECT_FAILS_AT(parseSeries(texts, cell.quantity, *format), kind, cell);
    }
}

} // namespace

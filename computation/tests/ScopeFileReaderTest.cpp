/*
 * Checks readScopeFile on small texts built in memory, then on generated exports carried through
 * to a measured period. The table tests share samples(), which writes eight valid rows, so a case
 * adds just the header or the bad line it is about. Files asserts that there is no refusal before
 * it looks at the data; Refusals asserts the exact refusal and that no times came with it. The
 * last test passes the reading on through traceOfScopeColumn, findExtremes, zeroLineOf and
 * measureOscillogram.
 */
#include "ScopeFileReader.h"

#include "Extremes.h"
#include "OscillogramGenerator.h"
#include "OscillogramMeasurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// ScopeFileRefusal, not in the unnamed one below.
void PrintTo(const ScopeFileRefusal& refusal, std::ostream* out) {
    *out << "kind " << static_cast<int>(refusal.kind) << ", line " << refusal.line << ", cells "
         << refusal.cells;
}

namespace {

using Kind = ScopeFileRefusal::Kind;

// Eight samples after the given header, written with the separator and decimal mark.
std::string samples(char separator, char mark, int columns = 2) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        // Row i has the time i.005, so the times rise strictly and the second is 1.005 whatever
        // the decimal mark.
        std::string line = std::to_string(i) + mark + "005";
        // Value column c holds 1.c, negative in odd rows: with ',' and '.' and three columns, row
        // 1 reads "1.005,-1.1,-1.2".
        for (int c = 1; c < columns; ++c)
            line += std::string(1, separator) + (i % 2 ? "-" : "") + "1" + mark + std::to_string(c);
        text += line + "\r\n";
    }
    return text;
}

struct FileCase {
    const char* name;
    std::string text;
    std::string unit;
    std::vector<std::string> names;
    double secondTime;
    double firstValue;
};

class Files : public testing::TestWithParam<FileCase> {};

TEST_P(Files, ReadTheTimesAndValues) {
    const FileCase& c = GetParam();
    const ScopeFileReading reading = readScopeFile(c.text);
    ASSERT_FALSE(reading.refusal) << c.name;
    EXPECT_EQ(reading.file.timeUnit, c.unit) << c.name;
    EXPECT_EQ(reading.file.columnNames, c.names) << c.name;
    ASSERT_EQ(reading.file.times.size(), 8u) << c.name;
    EXPECT_DOUBLE_EQ(reading.file.times[1], c.secondTime) << c.name;
    ASSERT_EQ(reading.file.columns.size(), c.names.size()) << c.name;
    EXPECT_DOUBLE_EQ(reading.file.columns[0][0], c.firstValue) << c.name;
}

// A unit is expected from "Time (s)", "t, мс" and "TIME[us]", but none from the bare "s" of the
// last case. There a lone CR ends the header, the trailing separator must not add a column, and
// the closing line of separators must not count as a row.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Files,
    testing::Values(
        FileCase{"comma", "Time (s),CH1 (V)\n" + samples(',', '.'), "s", {"CH1 (V)"}, 1.005, 1.1},
        FileCase{"semicolon_decimal_comma",
                 "\xEF\xBB\xBFt, мс;U, В\r\n" + samples(';', ','),
                 "мс",
                 {"U, В"},
                 1.005,
                 1.1},
        FileCase{"tab_three_columns",
                 "Model\tX\nTIME[us]\tCH1\tCH2\n" + samples('\t', ',', 3),
                 "us",
                 {"CH1", "CH2"},
                 1.005,
                 1.1},
        FileCase{"blanks_no_header", samples(' ', '.'), "", {""}, 1.005, 1.1},
        FileCase{"header_of_other_width",
                 "Record Length: 8\nSample Interval: 1 ms\n\n" + samples(',', '.'),
                 "",
                 {""},
                 1.005,
                 1.1},
        FileCase{"trailing_separators_and_cr",
                 "s;V;\r" + samples(';', ',') + ";;\r\n\r\n",
                 "",
                 {"V"},
                 1.005,
                 1.1}));

struct RefusalCase {
    const char* name;
    std::string text;
    ScopeFileRefusal refusal;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheLine) {
    const RefusalCase& c = GetParam();
    const ScopeFileReading reading = readScopeFile(c.text);
    ASSERT_TRUE(reading.refusal) << c.name;
    EXPECT_EQ(*reading.refusal, c.refusal) << c.name;
    // The good rows read before a bad line must be dropped as well.
    EXPECT_TRUE(reading.file.times.empty()) << c.name;
}

std::string headerLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "info line\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusals,
    testing::Values(
        RefusalCase{
            "not_a_number", "t,v\n" + samples(',', '.') + "8.5,abc\n", {Kind::NotANumber, 10}},
        RefusalCase{
            "beyond_range", "t,v\n" + samples(',', '.') + "8.5,1e999\n", {Kind::OutOfRange, 10}},
        RefusalCase{
            "short_line", "t,v\n" + samples(',', '.') + "8.5\n", {Kind::WrongCellCount, 10, 1}},
        RefusalCase{
            "time_backwards", "t,v\n" + samples(',', '.') + "1,0\n", {Kind::TimeNotIncreasing, 10}},
        RefusalCase{"too_few_samples", "t,v\n0,1\n1,2\n", {Kind::NoSamples, 0}},
        RefusalCase{"no_numbers", "just text\nand more\n", {Kind::NoSamples, 0}},
        RefusalCase{"header_too_long", headerLines(70) + samples(',', '.'), {Kind::NoSamples, 0}},
        RefusalCase{"binary", std::string("t,v\n0,1\n\0\x01", 10), {Kind::NotText, 3}},
        RefusalCase{"latin1", "t,v\n0,\xB5s\n", {Kind::NotText, 2}},
        RefusalCase{"too_large", std::string(maxScopeFileBytes + 1, '1'), {Kind::TooLarge, 0}}));

// With the refusal of 70 header lines above, this brackets the limit: 64 must still pass.
TEST(ScopeFiles, ReadsHeaderLinesUpToTheLimit) {
    const ScopeFileReading reading = readScopeFile(headerLines(64) + samples(',', '.'));
    EXPECT_FALSE(reading.refusal);
    EXPECT_EQ(reading.file.times.size(), 8u);
}

// Generated exports with noise: x, the period, within 0.1 % of the truth in every file.
TEST(ScopeFiles, GiveThePeriodOfNoisyFiles) {
    for (std::uint32_t number = 0; number < 20; ++number) {
        const GeneratedScopeFile generated = generateScopeFile(number);
        const ScopeFileReading reading = readScopeFile(generated.text);
        ASSERT_FALSE(reading.refusal) << number;
        EXPECT_EQ(reading.file.timeUnit, "s");
        const Trace trace = traceOfScopeColumn(reading.file, 0);
        const std::vector<Extreme> extremes = findExtremes(trace);
        const OscillogramMeasurements m =
            measureOscillogram(extremes, zeroLineOf(extremes, trace).value());
        EXPECT_NEAR(*m.distance.mean / generated.period, 1.0, 0.001)
            << number << ": " << *m.distance.mean << " against " << generated.period;
        // n maxima give n - 1 distances, so one maximum may be missed: of 6 true ones, 5 found
        // give a count of 4, and 4 + 2 >= 6.
        EXPECT_GE(m.distance.count + 2, generated.maxima) << number;
    }
    // Column indexes leave out the time, so a file of two columns has only column 0, and index 1
    // gives an empty trace.
    EXPECT_TRUE(traceOfScopeColumn(readScopeFile(samples(',', '.')).file, 1).samples.empty());
}

} // namespace

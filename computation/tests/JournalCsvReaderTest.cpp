/*
 * Feeds whole journal files, held as byte strings, to readJournalCsv and compares the rows or the
 * refusal it returns with fixed expectations. The pieces header, rowLines and statistics make up
 * one good file, and replaced and quotedAll turn it into variants with other line ends,
 * separators, quotes or padding. Good variants must give the texts of commaRows or pointRows,
 * depending on the number format passed in. Broken ones, many of them made by adding a faulty line
 * after two good rows, must give a kind, a line and, where it applies, a field or a cell count.
 */
#include "JournalCsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FileRefusal, outside the anonymous one below. A refusal without a quantity prints -1.
void PrintTo(const FileRefusal& refusal, std::ostream* out) {
    *out << "kind " << static_cast<int>(refusal.kind) << ", line " << refusal.line << ", quantity "
         << (refusal.quantity ? static_cast<int>(*refusal.quantity) : -1) << ", cells "
         << refusal.cells;
}

namespace {

using Kind = FileRefusal::Kind;
using F = MeasurementField;

const NumberFormat comma{","};
const NumberFormat point{"."};

// Texts in the order of the columns: L, x, k, A(t), A(t+T), T, λ, β, C.
JournalTexts row(std::vector<std::string> inOrder) {
    // inOrder is indexed without a check, so it needs a text for each entry of journalColumns.
    JournalTexts texts;
    for (std::size_t i = 0; i < journalColumns.size(); ++i)
        textOf(texts, journalColumns[i]) = inOrder[i];
    return texts;
}

// Rows are compared as texts, so spelling counts: the same cell is 1,9 here and 1.9 in pointRows.
const std::vector<JournalTexts> commaRows{
    row({"4", "1,9", "3", "4", "10", "5,7", "-0,916290731874155", "-0,160752759977922",
         "0,201460936508387"}),
    row({"4", "2", "3", "4", "9,5", "6", "-0,864997437486605", "-0,144166239581101", "2,5e-08"}),
};
const std::vector<JournalTexts> pointRows{
    row({"4", "1.9", "3", "4", "10", "5.7", "-0.916290731874155", "-0.160752759977922",
         "0.201460936508387"}),
    row({"4", "2", "3", "4", "9.5", "6", "-0.864997437486605", "-0.144166239581101", "2.5e-08"}),
};

// The row number takes the first column but is not kept in JournalTexts, so a line has ten cells
// for nine texts. ownFile joins this string and the next two when it is initialised, so it must
// stay below them.
const std::string header = "№;L;x;k;A(t);A(t+T);T;λ;β;C\r\n";
const std::string rowLines = "1;4;1,9;3;4;10;5,7;-0,916290731874155;-0,160752759977922;"
                             "0,201460936508387\r\n"
                             "2;4;2;3;4;9,5;6;-0,864997437486605;-0,144166239581101;2,5e-08\r\n";
// The leading line break makes the empty line between the table and the statistics. The padding
// case cuts it off with substr(2) and puts a line of bare separators in its place.
const std::string statistics =
    "\r\nВеличина;n;Среднее;s;s/√n;t(P, n−1);Δ (P = 0,95);Δ/|x̄|, %;Результат\r\n"
    "L;2;4;0;0;12,71;0;0;L = (4 ± 0), P = 0,95, n = 2\r\n";

// As the program saves it under a decimal comma.
const std::string ownFile = "\xEF\xBB\xBF" + header + rowLines + statistics;

// The search resumes after the inserted text, so a replacement may contain what it replaces, as
// when "№;" becomes "№;№;". An empty from would be found again at each position and the loop would
// not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each field of these lines in quotes.
std::string quotedAll(const std::string& lines) {
    // Each line must end in CR LF, because the step past end relies on finding it. A line a;b
    // becomes "a";"b".
    std::string quoted;
    for (std::size_t at = 0; at < lines.size();) {
        const auto end = lines.find("\r\n", at);
        quoted += "\"" + replaced(lines.substr(at, end - at), ";", "\";\"") + "\"\r\n";
        at = end + 2;
    }
    return quoted;
}

TEST(ReadJournalCsv, ReadsTheFileTheProgramSaves) {
    const JournalCsvReading reading = readJournalCsv(ownFile, comma);
    EXPECT_EQ(reading.refusal, std::nullopt);
    EXPECT_EQ(reading.rows, commaRows);
}

TEST(ReadJournalCsv, ReadsTheFileAsSpreadsheetsSaveItAgain) {
    const std::string commaSeparated =
        "№,L,x,k,A(t),A(t+T),T,λ,β,C\n"
        "1,4,\"1,9\",3,4,10,\"5,7\",\"-0,916290731874155\",\"-0,160752759977922\","
        "\"0,201460936508387\"\n"
        "2,4,2,3,4,\"9,5\",6,\"-0,864997437486605\",\"-0,144166239581101\",\"2,5e-08\"\n";
    struct Case {
        std::string bytes;
        const NumberFormat* format;
        const std::vector<JournalTexts>* rows;
        const char* why;
    };
    // In the padding case the table lines of 10 cells gain two and the statistics lines of 9 gain
    // three, so they all reach 12. The last three cases show that decimal separators are rewritten
    // to those of the format passed in.
    const Case cases[] = {
        {header + rowLines + statistics, &comma, &commaRows, "without a byte-order mark"},
        {replaced(ownFile, "\r\n", "\n"), &comma, &commaRows, "LF"},
        {replaced(ownFile, "\r\n", "\r"), &comma, &commaRows, "CR"},
        {replaced(ownFile, ";", "\t"), &comma, &commaRows, "Tab"},
        {header + rowLines, &comma, &commaRows, "without the statistics"},
        {header + rowLines + "\r\n\r\n", &comma, &commaRows, "empty lines at the end"},
        {replaced(header + rowLines, "\r\n", ";;\r\n") + ";;;;;;;;;;;\r\n" +
             replaced(statistics.substr(2), "\r\n", ";;;\r\n"),
         &comma, &commaRows, "empty cells to the widest line"},
        {quotedAll(header + rowLines), &comma, &commaRows, "every field quoted"},
        {commaSeparated, &comma, &commaRows, "',' with the decimal commas quoted"},
        {replaced(header + rowLines, ",", "."), &comma, &commaRows, "decimal points made commas"},
        {header + rowLines, &point, &pointRows, "decimal commas made points"},
        {replaced(replaced(header + rowLines, ",", "."), ";", ","), &point, &pointRows,
         "as saved under a point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const JournalCsvReading reading = readJournalCsv(c.bytes, *c.format);
        EXPECT_EQ(reading.refusal, std::nullopt);
        EXPECT_EQ(reading.rows, *c.rows);
    }
}

TEST(ReadJournalCsv, AFieldKeepsItsQuotedSeparatorsAndLineBreaks) {
    // The row number and the header by the lines they start on after a quoted line break.
    const std::string bytes = "\"№\";L;x;k;A(t);A(t+T);T;λ;β;\"C\"\r\n"
                              "\"1\";\" 4\r\n\";1,9;3;4;10;5,7;-0,9;-0,1;0,2\r\n"
                              "2;4;2;3;4;9,5;6;x;-0,1;0,2\r\n";
    const JournalCsvReading reading = readJournalCsv(bytes, comma);
    EXPECT_EQ(reading.refusal, (FileRefusal{Kind::NotANumber, 4, F::L}));
}

TEST(ReadJournalCsv, AFileThatIsNoJournalIsRefusedNamingItsLine) {
    const std::string rows = header + rowLines;
    struct Case {
        std::string bytes;
        FileRefusal refusal;
        const char* why;
    };
    // Cell counts include the row number, hence 9 for a row one cell short of 10. The NUL case
    // needs the s suffix, since a plain literal would end at the NUL when made a string. The
    // column L is reported as F::Ind, while F::L stands for λ.
    const Case cases[] = {
        {"", {Kind::NotAJournal, 1}, "empty"},
        {"a;b;c\r\n1;2;3\r\n", {Kind::NotAJournal, 1}, "another CSV"},
        {replaced(rows, "A(t+T)", "A(t + T)"), {Kind::NotAJournal, 1}, "another header"},
        {replaced(rows, "№;", "№;№;"), {Kind::NotAJournal, 1}, "a column too many"},
        {"\x89PNG\r\n\x1a\n", {Kind::NotText, 1}, "a binary file"},
        {rows + "3;4\0;2;3;4;9,5;6;-0,8;-0,1;0,2\r\n"s, {Kind::NotText, 4}, "a NUL byte"},
        {rows + "3;4;2;3;4;9,5;6;-0,8;-0,1;0\xE9\r\n", {Kind::NotText, 4}, "Latin-1"},
        {rows + "3;4;2;3;4;9,5;6;-0,8;-0,1\r\n", {Kind::WrongCellCount, 4, {}, 9}, "a cell short"},
        {rows + "3;4;2;3;4;9,5;6;-0,8;-0,1;0,2;7\r\n",
         {Kind::WrongCellCount, 4, {}, 11},
         "a cell too many"},
        {rows + "3;4;2;3;4;9,5;6;-0,8;-0,1;\r\n", {Kind::NotANumber, 4, F::C}, "an empty C"},
        {rows + "3;4;2;3;4;9,5;шесть;-0,8;-0,1;0,2\r\n", {Kind::NotANumber, 4, F::Tt}, "a word"},
        {rows + "3;4;1 234,5;3;4;9,5;6;-0,8;-0,1;0,2\r\n", {Kind::NotANumber, 4, F::X}, "grouped"},
        {rows + "3;1e400;2;3;4;9,5;6;-0,8;-0,1;0,2\r\n", {Kind::OutOfRange, 4, F::Ind}, "1e400"},
        {rows + "три;4;2;3;4;9,5;6;-0,8;-0,1;0,2\r\n", {Kind::BadRowNumber, 4}, "a row number"},
        {rows + "3;\"4;2;3;4;9,5;6;-0,8;-0,1;0,2\r\n", {Kind::UnclosedQuote, 4}, "open quote"},
        {rows + "3;\"4\"5;2;3;4;9,5;6;-0,8;-0,1;0,2\r\n", {Kind::StrayQuote, 4}, "stray quote"},
        {rows + "\r\nИтого;5\r\n", {Kind::UnexpectedText, 5}, "not the statistics after rows"},
        {header, {Kind::NoRows, 2}, "no rows"},
        {header + statistics, {Kind::NoRows, 2}, "the statistics alone"},
        {std::string(maxJournalFileBytes + 1, ' '), {Kind::TooLarge, 0}, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const JournalCsvReading reading = readJournalCsv(c.bytes, comma);
        EXPECT_EQ(reading.refusal, c.refusal);
        // The two good rows before a faulty line must not come back either: a refused file yields
        // nothing.
        EXPECT_TRUE(reading.rows.empty());
    }
}

} // namespace

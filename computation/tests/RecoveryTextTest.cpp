/*
 * Checks that a journal written as recovery text reads back unchanged, and that damaged text is
 * refused with a kind and a line. Both tests share one journal and its expected text: the first
 * compares them in both directions, the second makes most of its bad inputs by cutting, extending
 * or editing that text. A change to the format therefore also touches the line numbers expected in
 * the refusals.
 */
#include "RecoveryText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Kind = FileRefusal::Kind;
using F = MeasurementField;

// Fills the fields in the order of journalColumns. inOrder needs at least as many texts as there
// are columns, since the index is not checked.
JournalTexts row(std::vector<std::string> inOrder) {
    JournalTexts texts;
    for (std::size_t i = 0; i < journalColumns.size(); ++i)
        textOf(texts, journalColumns[i]) = inOrder[i];
    return texts;
}

const RecoveredJournal journal{
    {row({"4", "1,9", "3", "4", "10", "5,7", "-0,916290731874155", "-0,160752759977922",
          "0,201460936508387"}),
     // A field's text as typed: blanks, the other mark, a minus sign, a backslash-free tab.
     row({" 4\t", "2.0", "3", "4", "\u22129,5", "6", "-0,864997437486605", "1e-3", "2,5e-08"})},
    1766594400};

// The tab typed inside the second row's first field is written as a backslash and a t, because a
// bare tab separates fields. The other texts stay as typed: 2.0 keeps its point.
const std::string text = "damped-oscillations journal recovery 1\n"
                         "last-row 1766594400\n"
                         "rows 2\n"
                         "4\t1,9\t3\t4\t10\t5,7\t-0,916290731874155\t-0,160752759977922\t"
                         "0,201460936508387\n"
                         " 4\\t\t2.0\t3\t4\t\u22129,5\t6\t-0,864997437486605\t1e-3\t2,5e-08\n"
                         "end\n";

TEST(RecoveryText, WritesEveryRowAndReadsItBackExactly) {
    EXPECT_EQ(recoveryText(journal), text);
    const RecoveryReading reading = readRecoveryText(text);
    EXPECT_EQ(reading.refusal, std::nullopt);
    EXPECT_EQ(reading.journal, journal);

    const RecoveredJournal empty{{}, 0};
    EXPECT_EQ(readRecoveryText(recoveryText(empty)).journal, empty);
}

// Edits the first occurrence in a copy. from has to occur: replace throws std::out_of_range when
// find returns npos.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(RecoveryText, AnUnreadableTextIsRefusedNamingItsLine) {
    struct Case {
        std::string text;
        FileRefusal refusal;
        const char* why;
    };
    const Case cases[] = {
        {"", {Kind::Truncated, 1}, "empty"},
        {"\x7F"
         "ELF\x02\x01\x01\0\0\0\n"s,
         {Kind::NotAJournal, 1},
         "garbage"},
        {text.substr(0, text.size() - 1), {Kind::Truncated, 6}, "without its last LF"},
        {text.substr(0, text.find("end")), {Kind::Truncated, 6}, "without its end"},
        {text.substr(0, text.find(" 4\\t")), {Kind::Truncated, 5}, "a row short"},
        {text.substr(0, 30), {Kind::Truncated, 1}, "cut in the first line"},
        {replaced(text, "recovery 1", "recovery 2"), {Kind::FutureVersion, 1}, "a later version"},
        {replaced(text, "recovery 1", "recovery x"), {Kind::NotAJournal, 1}, "no version"},
        {replaced(text, "last-row 1766594400", "last-row яяя"), {Kind::Malformed, 2}, "time"},
        {replaced(text, "rows 2", "rows -2"), {Kind::Malformed, 3}, "count"},
        {replaced(text, "rows 2", "rows 1"), {Kind::Malformed, 5}, "a row more than counted"},
        {replaced(text, "\t3\t", "\t3\t\t"), {Kind::Malformed, 4}, "a text too many"},
        {replaced(text, "\t3\t", "\t"), {Kind::Malformed, 4}, "a text short"},
        {replaced(text, "\\t", "\\q"), {Kind::Malformed, 5}, "an unknown escape"},
        {replaced(text, "5,7", "5,7x"), {Kind::NotANumber, 4, F::Tt}, "edited into no number"},
        {replaced(text, "\t10\t", "\t1e999\t"), {Kind::OutOfRange, 4, F::At}, "beyond the range"},
        {text + "more\n", {Kind::Malformed, 6}, "a line after its end"},
        {std::string(9 * 1024 * 1024, '\n'), {Kind::TooLarge, 0}, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const RecoveryReading reading = readRecoveryText(c.text);
        EXPECT_EQ(reading.refusal, c.refusal);
        // Rows read before the bad line are not handed out.
        EXPECT_EQ(reading.journal, RecoveredJournal{});
    }
}

} // namespace

/*
 * Runs calculateMeasurements on an in-memory set of text fields and checks the texts it writes,
 * the order of its reads and writes, and its failures. The calculation goes through four steps, T,
 * λ, β and C, and each result is written as text before the next step begins. Later steps read T
 * and λ back from the fields, so rounding in the texts carries on into β and C. When a step fails,
 * the results before it stay written and the later fields keep their old texts, which the failure
 * table checks step by step.
 */
#include "MeasurementCalculator.h"
#include "ErrorMatchers.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;
using F = MeasurementField;

const NumberFormat comma{","};

// The nine fields as a table, with a log of every read and write.
class FakeFields : public MeasurementFields {
public:
    // With these inputs T = 2 · 3 = 6, λ = ln(4 / 10) = -0.916, β = λ / T = -0.153 and C = 1 / (4
    // · ((2π / 6)² + β²)) = 0.223. Tests change single entries and rely on the rest.
    std::map<F, std::string> texts{{F::X, "2"},   {F::K, "3"},     {F::A, "4"},
                                   {F::At, "10"}, {F::Ind, "4"},   {F::Tt, "0"},
                                   {F::L, "0"},   {F::Betta, "0"}, {F::C, "0"}};
    // Mutable because text() is const in the interface but still has to log the read.
    mutable std::vector<F> reads;
    std::vector<F> writes;

    std::string text(F field) const override {
        reads.push_back(field);
        // Throws std::out_of_range for a field missing from the map, so a test must keep all nine
        // entries.
        return texts.at(field);
    }
    void setText(F field, const std::string& text) override {
        writes.push_back(field);
        texts[field] = text;
    }
};

TEST(CalculateMeasurements, InitialTexts) {
    FakeFields fields;
    calculateMeasurements(fields, comma);
    EXPECT_EQ(fields.texts[F::Tt], "6");
    EXPECT_EQ(fields.texts[F::L], "-0,916290731874155");
    EXPECT_EQ(fields.texts[F::Betta], "-0,152715121979026");
    EXPECT_EQ(fields.texts[F::C], "0,223225414413725");
}

// The ratio turns from 4 / 10 into 10 / 4, which flips the sign of λ and so of β. C stays the same
// because β enters it squared.
TEST(CalculateMeasurements, SwappedAmplitudesGivePositiveDecrement) {
    FakeFields fields;
    fields.texts[F::A] = "10";
    fields.texts[F::At] = "4";
    calculateMeasurements(fields, comma);
    EXPECT_EQ(fields.texts[F::L], "0,916290731874155");
    EXPECT_EQ(fields.texts[F::Betta], "0,152715121979026");
    EXPECT_EQ(fields.texts[F::C], "0,223225414413725");
}

TEST(CalculateMeasurements, ReadsAndWritesInStepOrder) {
    FakeFields fields;
    calculateMeasurements(fields, comma);
    // K and X give T, A and At give λ, then L and Tt are read twice, once for β and once for C. An
    // added or reordered read breaks this test even if the results stay right.
    const std::vector<F> reads{F::K, F::X, F::A, F::At, F::L, F::Tt, F::L, F::Tt, F::Ind};
    const std::vector<F> writes{F::Tt, F::L, F::Betta, F::C};
    EXPECT_EQ(fields.reads, reads);
    EXPECT_EQ(fields.writes, writes);
}

TEST(CalculateMeasurements, DampingComesFromTheDisplayedTexts) {
    // T = 25.41 and lambda = ln 0.3 are written with 15 digits; beta computed from those
    // texts differs in the last digit from beta computed from the unrounded values.
    FakeFields fields;
    fields.texts[F::X] = "7,7";
    fields.texts[F::K] = "3,3";
    fields.texts[F::A] = "3";
    calculateMeasurements(fields, comma);
    EXPECT_EQ(fields.texts[F::Tt], "25,41");
    EXPECT_EQ(fields.texts[F::L], "-1,20397280432594");
    EXPECT_EQ(fields.texts[F::Betta], "-0,0473818498357316");
}

// The second run starts with its own earlier results in the output fields; they must be
// overwritten before they are read.
TEST(CalculateMeasurements, RepeatedRunWritesTheSameTexts) {
    FakeFields fields;
    calculateMeasurements(fields, comma);
    const auto first = fields.texts;
    calculateMeasurements(fields, comma);
    EXPECT_EQ(fields.texts, first);
}

struct FailureCase {
    // Replaces entries of the FakeFields defaults; fields not named here keep them.
    std::map<F, std::string> inputs;
    Kind kind;
    int stepsWritten; // results of the steps before the failing one
    const char* why;
};

// The number is the index of the failing step counted from 0. For x = 1e-200 and k = 1e-200 the
// product 1e-400 becomes 0, so T is written and the division in step three fails. For ind = 1e-320
// the divisor is about 1.1e-320, and its inverse lies beyond the largest double.
const FailureCase failures[] = {
    {{{F::X, ""}}, Kind::NotANumber, 0, "x empty"},
    {{{F::K, "three"}}, Kind::NotANumber, 0, "k not a number"},
    {{{F::X, "1e200"}, {F::K, "1e200"}}, Kind::Overflow, 0, "T overflows"},
    {{{F::At, "0"}}, Kind::DivisionByZero, 1, "at zero"},
    {{{F::A, "0"}, {F::At, "0"}}, Kind::DivisionByZero, 1, "a and at zero"},
    {{{F::A, "0"}}, Kind::InvalidArgument, 1, "a zero"},
    {{{F::At, "-10"}}, Kind::InvalidArgument, 1, "amplitudes of opposite signs"},
    {{{F::A, "1e300"}, {F::At, "1e-300"}}, Kind::Overflow, 1, "a / at overflows"},
    {{{F::X, "0"}}, Kind::DivisionByZero, 2, "T zero"},
    {{{F::X, "0"}, {F::A, "10"}}, Kind::DivisionByZero, 2, "T and lambda zero"},
    {{{F::X, "1e-200"}, {F::K, "1e-200"}}, Kind::DivisionByZero, 2, "T underflows to 0"},
    {{{F::Ind, ""}}, Kind::NotANumber, 3, "ind empty"},
    {{{F::Ind, "0"}}, Kind::DivisionByZero, 3, "L zero: the power -1 of zero"},
    {{{F::X, "1e-160"}, {F::K, "1"}}, Kind::Overflow, 3, "(2 pi / T)^2 overflows"},
    {{{F::Ind, "1e-320"}}, Kind::Overflow, 3, "1 / (L ...) overflows"},
};

TEST(CalculateMeasurements, FailureLeavesEarlierResultsAndOldLaterOnes) {
    // Must stay in the order the steps write, because the loop below compares the index with
    // stepsWritten.
    const F outputs[] = {F::Tt, F::L, F::Betta, F::C};
    for (const auto& [inputs, kind, stepsWritten, why] : failures) {
        SCOPED_TRACE(why);
        FakeFields fields;
        // "old" is not a number, so a step that read an output before it was written would fail
        // with NotANumber instead of the expected kind.
        for (const F output : outputs)
            fields.texts[output] = "old";
        for (const auto& [field, text] : inputs)
            fields.texts[field] = text;

        EXPECT_FAILS_WITH(calculateMeasurements(fields, comma), kind);
        for (int step = 0; step < 4; ++step) {
            const std::string& text = fields.texts[outputs[step]];
            if (step < stepsWritten)
                EXPECT_NE(text, "old") << "step " << step + 1 << " should have written";
            else
                EXPECT_EQ(text, "old") << "step " << step + 1 << " should not have written";
        }
    }
}

// Underflow is no failure of the first step: T comes out as a plain 0 and it is β = λ / T that
// fails.
TEST(CalculateMeasurements, ZeroPeriodIsWrittenAsZeroBeforeTheFailure) {
    FakeFields fields;
    fields.texts[F::X] = "1e-200";
    fields.texts[F::K] = "1e-200";
    EXPECT_FAILS_WITH(calculateMeasurements(fields, comma), Kind::DivisionByZero);
    EXPECT_EQ(fields.texts[F::Tt], "0");
}

// What each failure names: the field whose text is not a number, or the step whose
// formula fails.
struct SubjectCase {
    std::map<F, std::string> inputs;
    Kind kind;
    // Holds either a field or a calculation step, so one column of the table serves both.
    FailureSubject subject;
    const char* why;
};

// Overflow can name either one: the text 1e400 is itself out of range, so its field is named,
// while 1e200 · 1e200 overflows in the product of two good texts, so the step is named.
const SubjectCase subjects[] = {
    {{{F::K, "three"}}, Kind::NotANumber, F::K, "k not a number"},
    {{{F::X, ""}}, Kind::NotANumber, F::X, "x empty"},
    {{{F::A, "a"}}, Kind::NotANumber, F::A, "a not a number"},
    {{{F::At, "1,2,3"}}, Kind::NotANumber, F::At, "at not a number"},
    {{{F::Ind, ""}}, Kind::NotANumber, F::Ind, "ind empty"},
    {{{F::Ind, "1e400"}}, Kind::Overflow, F::Ind, "ind beyond the double range"},
    {{{F::X, "1e200"}, {F::K, "1e200"}}, Kind::Overflow, CalculationStep::Period, "T overflows"},
    {{{F::At, "0"}}, Kind::DivisionByZero, CalculationStep::Decrement, "at zero"},
    {{{F::A, "0"}}, Kind::InvalidArgument, CalculationStep::Decrement, "a zero"},
    {{{F::X, "0"}}, Kind::DivisionByZero, CalculationStep::Damping, "T zero"},
    {{{F::Ind, "0"}}, Kind::DivisionByZero, CalculationStep::Capacitance, "L zero"},
    {{{F::X, "1e-160"}, {F::K, "1"}},
     Kind::Overflow,
     CalculationStep::Capacitance,
     "(2 pi / T)^2 overflows"},
};

TEST(CalculateMeasurements, FailureNamesTheFieldOrTheStep) {
    for (const auto& [inputs, kind, subject, why] : subjects) {
        SCOPED_TRACE(why);
        FakeFields fields;
        for (const auto& [field, text] : inputs)
            fields.texts[field] = text;
        // Compares the subject as well as the kind, which tells apart failures that share a kind,
        // such as a zero at and a zero T.
        EXPECT_FAILS_AT(calculateMeasurements(fields, comma), kind, subject);
    }
}

} // namespace

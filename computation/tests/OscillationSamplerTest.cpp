/*
 * Checks how sampleAt turns four parameter texts and a time t into a charge and an envelope value,
 * and how toPlotPoint turns such a sample into coloured points. The charge is q0 · exp(-b t) ·
 * cos(w t + f0), and the stored envelope is the negative branch, -q0 · exp(-b t). Further tests
 * cover the grid of times, the order in which texts are parsed and values computed, and what a
 * failure names. An overload that keeps parsed numbers between calls must behave just like the one
 * that parses afresh.
 */
#include "OscillationSampler.h"
#include "ErrorMatchers.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;

const NumberFormat comma{","};
// In the order q0, b, w, f0; the texts use the decimal comma, so they go with the format above.
const OscillationParameters initialTexts{"1,5", "0,9", "5", "10"};

struct Points {
    PlotPoint upper, lower, curve;
};

// One sample yields three points, chosen by number: 1 for the upper branch, 2 for the lower one
// and 3 for the curve.
Points pointsOf(const OscillationParameters& parameters, double t) {
    const OscillationSample sample = sampleAt(parameters, t, comma);
    return {toPlotPoint(sample, 1), toPlotPoint(sample, 2), toPlotPoint(sample, 3)};
}

TEST(SamplingGrid, HasExactly2000SamplesEndingJustUnder4) {
    std::vector<double> ts;
    // Adds the step repeatedly, so rounding errors build up over 1999 additions. The count and the
    // last value guard against one sample too many or too few at the end.
    for (double t = grid::firstT; t <= grid::lastT; t += grid::step)
        ts.push_back(t);
    ASSERT_EQ(ts.size(), 2000u);
    EXPECT_EQ(ts.front(), 0.00001);
    EXPECT_LT(ts.back(), 4.0);
    EXPECT_GT(ts.back() + grid::step, 4.0);
}

TEST(SampleAt, FirstSampleOfTheInitialTexts) {
    const double t = grid::firstT;
    const OscillationSample sample = sampleAt(initialTexts, t, comma);
    EXPECT_EQ(sample.t, t);
    EXPECT_DOUBLE_EQ(sample.q, 1.5 * std::exp(-0.9 * t) * std::cos(5 * t + 10));
    // Negative by design of the sample, so a formula that uses it for the upper branch has to
    // change the sign.
    EXPECT_DOUBLE_EQ(sample.envelope, -1.5 * std::exp(-0.9 * t));
    EXPECT_LT(sample.q, 0.0); // cos 10 is negative

    const Points p = pointsOf(initialTexts, t);
    EXPECT_FLOAT_EQ(p.upper.x, 4320.01f);
    EXPECT_EQ(p.lower.x, p.upper.x);
    EXPECT_EQ(p.curve.x, p.upper.x);
    EXPECT_LT(p.upper.y, 2040.0f);
    EXPECT_GT(p.lower.y, 2040.0f);
    // A negative charge is drawn below the t axis, inside the envelope.
    EXPECT_GT(p.curve.y, 2040.0f);
    EXPECT_LT(p.curve.y, p.lower.y);
    // y grows downwards from the axis at 2040, with 1000 units for a charge of 1. Here q is about
    // 1.5 · cos 10 = -1.26, so the point lies near 3299, above the lower branch near 3540.
    EXPECT_FLOAT_EQ(p.curve.y, static_cast<float>(2040.0 - 1000.0 * sample.q));
    EXPECT_EQ(p.upper.colour, colours::envelope);
    EXPECT_EQ(p.lower.colour, colours::envelope);
    EXPECT_EQ(p.curve.colour, colours::curve);
    EXPECT_EQ(colours::envelope.packed(), 65280u);
    EXPECT_EQ(colours::curve.packed(), 255u);
}

TEST(SampleAt, PositiveChargeLiesOnTheUpperBranch) {
    // w = 0 and f0 = 0: q equals q0 exp(-b t), the upper branch of the envelope.
    const Points p = pointsOf({"1", "0,5", "0", "0"}, 1.0);
    // q = exp(-0.5) = 0.607 puts both points near 1433.
    EXPECT_LT(p.curve.y, 2040.0f);
    EXPECT_FLOAT_EQ(p.curve.y, p.upper.y);
}

TEST(SampleAt, UndampedEnvelopeIsTwoHorizontalLines) {
    for (const double t : {grid::firstT, 1.0, 3.999}) {
        const Points p = pointsOf({"1,5", "0", "5", "10"}, t);
        // With b = 0 the exponential is exactly 1, so y is 2040 - 1500 = 540 and 2040 + 1500 =
        // 3540. These have exact binary forms, which is why plain equality works at each t.
        EXPECT_EQ(p.upper.y, 540.0f);
        EXPECT_EQ(p.lower.y, 3540.0f);
    }
}

// Points 1 and 2 follow the sign of q0, not their place on the plot: with a negative amplitude,
// point 1 lies below the axis. The curve is mirrored about 2040.
TEST(SampleAt, NegativeChargeAmplitudeSwapsTheEnvelopePoints) {
    const Points positive = pointsOf(initialTexts, 0.5);
    const Points negative = pointsOf({"-1,5", "0,9", "5", "10"}, 0.5);
    EXPECT_GT(negative.upper.y, 2040.0f);
    EXPECT_LT(negative.lower.y, 2040.0f);
    EXPECT_FLOAT_EQ(negative.upper.y, positive.lower.y);
    EXPECT_FLOAT_EQ(negative.lower.y, positive.upper.y);
    EXPECT_FLOAT_EQ(negative.curve.y - 2040.0f, 2040.0f - positive.curve.y);
}

TEST(SampleAt, ZeroFrequencyScalesTheEnvelopeByTheCosineOfThePhase) {
    const OscillationSample sample = sampleAt({"1,5", "0,9", "0", "2"}, 1.0, comma);
    // With w = 0 the cosine no longer depends on t. The minus undoes the negative sign of the
    // stored envelope.
    EXPECT_DOUBLE_EQ(sample.q, -sample.envelope * std::cos(2.0));
}

TEST(SampleAt, ParsesEachSampleAfresh) {
    OscillationParameters parameters = initialTexts;
    const double before = sampleAt(parameters, 1.0, comma).envelope;
    parameters.b = "0";
    // Changing the text alone must be enough: with b = 0 the exponential is 1 and the envelope is
    // exactly -1.5.
    EXPECT_EQ(sampleAt(parameters, 1.0, comma).envelope, -1.5);
    EXPECT_NE(before, -1.5);
}

// What a sample gives: its values, or the kind and the subject of its failure.
struct Outcome {
    // Left at its default after a failure, so the values of two failed outcomes can still be
    // compared.
    OscillationSample sample;
    std::optional<Kind> kind;
    FailureSubject subject;
};

// Takes a callable so that both overloads go through the same conversion. Exceptions other than
// ComputationError pass through and fail the test.
template <typename Sample> Outcome outcomeOf(Sample sample) {
    try {
        return {sample(), std::nullopt, {}};
    } catch (const ComputationError& error) {
        return {{}, error.kind(), error.subject()};
    }
}

// A Plot keeps the numbers of its texts from one sample to the next while the texts are
// edited: every sample must come out as if its texts were parsed for it alone, an edit
// taking effect at the next sample and a text turned bad failing there as it does alone.
TEST(SampleAt, KeptNumbersFollowEveryEditAtTheNextSample) {
    const NumberFormat arabic{"\u066B"}; // ARABIC DECIMAL SEPARATOR
    // Order and number matter, because t grows by 0.5 per step: the eighth runs at 0.00001 + 7 ·
    // 0.5 = 3.50001, the time its CurveSample names. The repeated bad text checks that a failure
    // is not remembered as a good number. The Arabic text under two formats checks that the same
    // text is parsed again when the format changes.
    const struct {
        OscillationParameters parameters;
        const NumberFormat* format;
        std::optional<Kind> kind;
        FailureSubject subject;
    } steps[] = {
        {initialTexts, &comma, {}, {}},
        {initialTexts, &comma, {}, {}},
        {{"1,5", "0", "5", "10"}, &comma, {}, {}},
        {{"1,5", "0,9x", "5", "10"}, &comma, Kind::NotANumber, ParameterField::B},
        {{"1,5", "0,9x", "5", "10"}, &comma, Kind::NotANumber, ParameterField::B},
        {{"1,5", "0,9", "", "10"}, &comma, Kind::NotANumber, ParameterField::W},
        {{"1,5", "0,9", "5", "1e400"}, &comma, Kind::Overflow, ParameterField::F0},
        {{"1e308", "-1", "5", "10"}, &comma, Kind::Overflow, CurveSample{3.50001}},
        {{"1\u066B5", "0,9", "5", "10"}, &arabic, {}, {}},
        {{"1\u066B5", "0,9", "5", "10"}, &comma, Kind::NotANumber, ParameterField::Q0},
        {initialTexts, &comma, {}, {}},
    };
    // Lives outside the loop so that each step meets the numbers left by the one before, including
    // those left by a failed step.
    ParameterNumbers numbers;
    double t = grid::firstT;
    for (const auto& step : steps) {
        const OscillationParameters& parameters = step.parameters;
        const NumberFormat& format = *step.format;
        SCOPED_TRACE(parameters.q0 + " " + parameters.b + " " + parameters.w + " " + parameters.f0 +
                     " at t = " + std::to_string(t));
        const Outcome kept = outcomeOf([&] { return sampleAt(parameters, t, format, numbers); });
        const Outcome alone = outcomeOf([&] { return sampleAt(parameters, t, format); });
        EXPECT_EQ(kept.kind, step.kind);
        EXPECT_EQ(kept.subject, step.subject);
        EXPECT_EQ(alone.kind, step.kind);
        EXPECT_EQ(alone.subject, step.subject);
        EXPECT_EQ(kept.sample.q, alone.sample.q);
        EXPECT_EQ(kept.sample.envelope, alone.sample.envelope);
        t += 0.5;
    }
}

struct FailureCase {
    OscillationParameters parameters;
    double t;
    Kind kind;
    const char* why;
};

// Each case has two faults, or a fault after a valid step, so that only the documented
// order of parsing and computing gives the expected kind.
const FailureCase failures[] = {
    {{"1", "", "1", "1"}, 1.0, Kind::NotANumber, "b is empty"},
    {{"x", "-1000", "x", "x"}, 1.0, Kind::Overflow, "exp(-b t) fails before w is read"},
    {{"1", "0", "1e308", "x"}, 4.0, Kind::NotANumber, "f0 is read before w t is computed"},
    {{"x", "0", "1e308", "0"}, 4.0, Kind::Overflow, "w t fails before q0 is read"},
    {{"1", "0", "1e308", "1e308"}, 1.0, Kind::Overflow, "w t + f0 overflows"},
    {{"", "0", "1", "1"}, 1.0, Kind::NotANumber, "q0 is empty"},
    {{"1e308", "-1", "0", "0"}, 4.0, Kind::Overflow, "q0 exp(-b t) overflows"},
};

// The order is b, exp(-b t), w, f0, w t, the sum with f0, q0 and last the product. In the second
// case exp(1000) overflows before the bad w is reached; in the third the bad f0 is met before
// 1e308 · 4 is computed.
TEST(SampleAt, ReportsTheFirstFailureInItsOrder) {
    for (const auto& [parameters, t, kind, why] : failures) {
        SCOPED_TRACE(why);
        EXPECT_FAILS_WITH(sampleAt(parameters, t, comma), kind);
    }
}

TEST(ToPlotPoint, FailsWhenACoordinateExceedsSinglePrecision) {
    // 1e36 is fine as a double, so sampleAt succeeds; scaled by 1000 it is 1e39, above the largest
    // float of about 3.4e38. 1e34 gives 1e37, which still fits, and the 2040 of the axis vanishes
    // in rounding.
    const OscillationSample huge = sampleAt({"1e36", "0", "0", "0"}, 1.0, comma);
    EXPECT_FAILS_WITH(toPlotPoint(huge, 1), Kind::Overflow);
    EXPECT_FAILS_WITH(toPlotPoint(huge, 2), Kind::Overflow);
    EXPECT_FAILS_WITH(toPlotPoint(huge, 3), Kind::Overflow);

    const OscillationSample large = sampleAt({"1e34", "0", "0", "0"}, 1.0, comma);
    EXPECT_FLOAT_EQ(toPlotPoint(large, 1).y, -1e37f);
}

// A text that cannot be parsed names its parameter, while a failed computation names the time of
// the sample, since several parameters may share the cause.
TEST(SampleAt, FailureNamesTheParameterOrTheSample) {
    struct Case {
        OscillationParameters parameters;
        Kind kind;
        FailureSubject subject;
        const char* why;
    };
    const Case cases[] = {
        {{"1", "", "1", "1"}, Kind::NotANumber, ParameterField::B, "b empty"},
        {{"1", "0", "w", "1"}, Kind::NotANumber, ParameterField::W, "w not a number"},
        {{"1", "0", "1", "1e400"}, Kind::Overflow, ParameterField::F0, "f0 beyond range"},
        {{"", "0", "1", "1"}, Kind::NotANumber, ParameterField::Q0, "q0 empty"},
        {{"1", "-1000", "1", "1"}, Kind::Overflow, CurveSample{2.5}, "exp(-b t) overflows"},
        {{"1e308", "-1", "0", "0"}, Kind::Overflow, CurveSample{2.5}, "q0 exp(-b t) overflows"},
    };
    for (const auto& [parameters, kind, subject, why] : cases) {
        SCOPED_TRACE(why);
        EXPECT_FAILS_AT(sampleAt(parameters, 2.5, comma), kind, subject);
    }
}

TEST(ToPlotPoint, FailureNamesTheSample) {
    // toPlotPoint is not given t, so the time in its failure has to come from the sample itself.
    const OscillationSample huge = sampleAt({"1e36", "0", "0", "0"}, 0.00201, comma);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FAILS_AT(toPlotPoint(huge, n), Kind::Overflow, CurveSample{0.00201});
}

} // namespace

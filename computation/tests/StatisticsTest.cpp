/*
 * Checks the statistics of a measured series: mean, standard deviation, standard error, Student
 * coefficient, half-width and relative error. The coefficient and the probability are tested alone
 * first, against printed values, and then as parts of seriesStatistics. Results that may not exist
 * are optional: the mean needs one value, the spread two, and the relative error a mean that is
 * not zero or too close to it. The later tests go to the limits of double, where plain sums and
 * squares fail, and check which column an error names.
 */
#include "Statistics.h"
#include "ErrorMatchers.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;

struct CoefficientCase {
    Confidence confidence;
    std::size_t degreesOfFreedom;
    double printed; // as printed in statistics tables, to three decimals
};

TEST(StudentCoefficient, MatchesThePrintedTables) {
    const CoefficientCase cases[] = {
        {Confidence::P95, 1, 12.706},  {Confidence::P95, 2, 4.303},  {Confidence::P95, 4, 2.776},
        {Confidence::P95, 9, 2.262},   {Confidence::P95, 10, 2.228}, {Confidence::P95, 30, 2.042},
        {Confidence::P95, 120, 1.980}, {Confidence::P90, 1, 6.314},  {Confidence::P90, 4, 2.132},
        {Confidence::P90, 10, 1.812},  {Confidence::P99, 1, 63.657}, {Confidence::P99, 4, 4.604},
        {Confidence::P99, 9, 3.250},   {Confidence::P99, 30, 2.750},
    };
    for (const auto& [confidence, degrees, printed] : cases) {
        SCOPED_TRACE("P = " + std::to_string(probability(confidence)) +
                     ", f = " + std::to_string(degrees));
        // Half a unit of the third decimal, the most by which a correctly rounded table entry can
        // differ from the exact coefficient.
        EXPECT_NEAR(studentCoefficient(confidence, degrees), printed, 0.0005);
    }
}

TEST(StudentCoefficient, TendsToTheNormalQuantilesForManyDegrees) {
    // At a million degrees the coefficient differs from the normal quantile by a few millionths,
    // so the tolerance mainly covers the rounding of the printed quantile.
    EXPECT_NEAR(studentCoefficient(Confidence::P90, 1'000'000), 1.645, 0.0005);
    EXPECT_NEAR(studentCoefficient(Confidence::P95, 1'000'000), 1.960, 0.0005);
    EXPECT_NEAR(studentCoefficient(Confidence::P99, 1'000'000), 2.576, 0.0005);
}

TEST(StudentCoefficient, NeedsADegreeOfFreedom) {
    // Zero degrees is what a series of one value would give with n - 1.
    EXPECT_FAILS_WITH(studentCoefficient(Confidence::P95, 0), Kind::InvalidArgument);
}

TEST(Probability, IsTheConfidenceAsANumber) {
    EXPECT_EQ(probability(Confidence::P90), 0.90);
    EXPECT_EQ(probability(Confidence::P95), 0.95);
    EXPECT_EQ(probability(Confidence::P99), 0.99);
}

// Expects a value to agree with a hand-computed one to 1e-5 of itself.
void expectClose(double actual, double expected, const char* what) {
    // The tolerance is relative, so that 1e-9 and 60 are held to the same number of digits. An
    // expected value of 0 would leave no tolerance at all.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-5) << what;
}

TEST(SeriesStatistics, HandComputedSeriesOfFive) {
    // Deviations from 6 are -0.4, 0.2, -0.1, 0.3, 0: their squares sum to 0.30, so
    // s = sqrt(0.30 / 4) = 0.273861, s / sqrt(5) = 0.122474 and with t(0.95; 4) = 2.776445
    // the half-width is 0.340046, 5.66744 % of the mean.
    const std::vector<double> periods{5.6, 6.2, 5.9, 6.3, 6.0};
    // No confidence is passed, so this also pins the default, P95.
    const SeriesStatistics statistics = seriesStatistics(periods);
    EXPECT_EQ(statistics.count, 5u);
    EXPECT_EQ(statistics.confidence, Confidence::P95);
    // Stops the test here if either is missing, because the lines below dereference both.
    ASSERT_TRUE(statistics.mean && statistics.spread);
    expectClose(*statistics.mean, 6.0, "mean");
    expectClose(statistics.spread->standardDeviation, 0.273861, "s");
    expectClose(statistics.spread->standardError, 0.122474, "s / sqrt(n)");
    expectClose(statistics.spread->studentCoefficient, 2.776445, "t");
    expectClose(statistics.spread->halfWidth, 0.340046, "half-width");
    ASSERT_TRUE(statistics.spread->relativeErrorPercent);
    expectClose(*statistics.spread->relativeErrorPercent, 5.66744, "relative error");
}

TEST(SeriesStatistics, HandComputedSeriesOfTwoAtEachConfidence) {
    // 1 and 3: mean 2, s = sqrt(2), s / sqrt(2) = 1, so the half-width is t itself.
    const std::vector<double> values{1.0, 3.0};
    const std::pair<Confidence, double> cases[] = {
        {Confidence::P90, 6.313752}, {Confidence::P95, 12.706205}, {Confidence::P99, 63.656741}};
    for (const auto& [confidence, t] : cases) {
        SCOPED_TRACE(probability(confidence));
        const SeriesStatistics statistics = seriesStatistics(values, confidence);
        EXPECT_EQ(statistics.confidence, confidence);
        ASSERT_TRUE(statistics.mean && statistics.spread);
        EXPECT_EQ(*statistics.mean, 2.0);
        expectClose(statistics.spread->standardDeviation, std::sqrt(2.0), "s");
        expectClose(statistics.spread->standardError, 1.0, "s / sqrt(n)");
        expectClose(statistics.spread->halfWidth, t, "half-width");
        // The half-width t divided by the mean 2, times 100, is t · 50.
        expectClose(*statistics.spread->relativeErrorPercent, t * 50.0, "relative error");
    }
}

TEST(SeriesStatistics, CapacitancesOfTheOrderOfTenToTheMinusEight) {
    // Deviations from 2.53e-8 of 1.5e-9, 6e-10, 0 and their negatives: s = 1.14237e-9.
    const std::vector<double> capacitances{2.38e-8, 2.59e-8, 2.47e-8, 2.68e-8, 2.53e-8};
    const SeriesStatistics statistics = seriesStatistics(capacitances);
    ASSERT_TRUE(statistics.mean && statistics.spread);
    expectClose(*statistics.mean, 2.53e-8, "mean");
    expectClose(statistics.spread->standardDeviation, 1.14237e-9, "s");
    // t · s / sqrt(5) = 2.776445 · 1.14237e-9 / 2.236068. An absolute threshold for "no spread"
    // would swallow values this small.
    expectClose(statistics.spread->halfWidth, 1.41843e-9, "half-width");
}

TEST(SeriesStatistics, EqualValuesHaveNoSpreadAndTheirOwnMean) {
    // Summed, seven times 0.1 would not divide back to 0.1 exactly, nor 5.9 or -2.53e-8.
    for (const double value : {0.1, 5.9, -2.53e-8, 6.0}) {
        SCOPED_TRACE(value);
        // Parentheses make seven copies of the value; braces would make a vector of two elements,
        // 7 and the value.
        const std::vector<double> values(7, value);
        const SeriesStatistics statistics = seriesStatistics(values);
        ASSERT_TRUE(statistics.mean && statistics.spread);
        // Exact equality is intended: a mean off in the last bit would also bring a tiny spread
        // that is not zero.
        EXPECT_EQ(*statistics.mean, value);
        EXPECT_EQ(statistics.spread->standardDeviation, 0.0);
        EXPECT_EQ(statistics.spread->standardError, 0.0);
        EXPECT_EQ(statistics.spread->halfWidth, 0.0);
        // The coefficient depends on the count alone, here 6 degrees of freedom, so it is present
        // even when the spread is zero.
        EXPECT_NEAR(statistics.spread->studentCoefficient, 2.447, 0.0005);
        EXPECT_EQ(statistics.spread->relativeErrorPercent, 0.0);
    }
}

TEST(SeriesStatistics, AZeroMeanHasNoRelativeError) {
    // The second series has a half-width of 0 too, so the relative error would be 0 / 0. It is
    // absent there, not 0 as for equal values with a mean other than zero.
    for (const auto& values : {std::vector{-1.0, 1.0}, std::vector{0.0, 0.0}}) {
        const SeriesStatistics statistics = seriesStatistics(values);
        ASSERT_TRUE(statistics.mean && statistics.spread);
        EXPECT_EQ(*statistics.mean, 0.0);
        EXPECT_FALSE(statistics.spread->relativeErrorPercent);
    }
}

TEST(SeriesStatistics, NorAMeanSoNearZeroThatTheRelativeErrorIsBeyondTheRange) {
    // The mean is the denormal 2.5e-321, the half-width about 1.3: 5e322 per cent.
    const std::vector<double> values{-1.0, 1.0, 1e-320, 0.0};
    const SeriesStatistics statistics = seriesStatistics(values);
    ASSERT_TRUE(statistics.mean && statistics.spread);
    // Denormals near this value lie about 5e-324 apart, so the tolerance allows two steps.
    EXPECT_NEAR(*statistics.mean, 2.5e-321, 1e-323);
    EXPECT_FALSE(statistics.spread->relativeErrorPercent);
}

TEST(SeriesStatistics, OneValueHasAMeanButNoSpread) {
    const std::vector<double> values{6.0};
    const SeriesStatistics statistics = seriesStatistics(values);
    EXPECT_EQ(statistics.count, 1u);
    // Compares the optional itself with 6.0, which also fails if the mean is absent.
    EXPECT_EQ(statistics.mean, 6.0);
    EXPECT_FALSE(statistics.spread);
}

TEST(SeriesStatistics, NoValuesHaveNeitherMeanNorSpread) {
    const SeriesStatistics statistics = seriesStatistics({});
    EXPECT_EQ(statistics.count, 0u);
    EXPECT_FALSE(statistics.mean);
    EXPECT_FALSE(statistics.spread);
}

// Squaring 1e200 gives infinity and squaring 1e-200 gives 0, although the deviations themselves
// fit in a double. The results must therefore come from a calculation that avoids squaring the raw
// values.
TEST(SeriesStatistics, ValuesWhoseSquaresOverflowOrUnderflow) {
    struct Case {
        std::vector<double> values;
        double mean;
        double deviation;
        // Near 2e-320 one denormal step is already about 2.5e-4 of the value, hence 1e-3 in the
        // last case. The case with mean 0 has no tolerance for the mean, which must come out
        // exactly.
        double tolerance; // relative; denormals carry few digits
    };
    const Case cases[] = {
        {{1e200, 3e200}, 2e200, std::sqrt(2.0) * 1e200, 1e-12},
        {{-1e300, 1e300, 0.0}, 0.0, 1e300, 1e-12},
        {{1e-200, 3e-200}, 2e-200, std::sqrt(2.0) * 1e-200, 1e-12},
        {{1e-320, 3e-320}, 2e-320, std::sqrt(2.0) * 1e-320, 1e-3},
    };
    for (const auto& [values, mean, deviation, tolerance] : cases) {
        SCOPED_TRACE(values.front());
        const SeriesStatistics statistics = seriesStatistics(values);
        ASSERT_TRUE(statistics.mean && statistics.spread);
        EXPECT_NEAR(*statistics.mean, mean, std::fabs(mean) * tolerance);
        EXPECT_NEAR(statistics.spread->standardDeviation, deviation, deviation * tolerance);
        EXPECT_TRUE(std::isfinite(statistics.spread->halfWidth));
    }
}

TEST(SeriesStatistics, AResultBeyondTheRangeIsAnOverflowOfTheColumn) {
    const JournalColumn column{MeasurementField::C};
    // s = 2.4e308.
    const std::vector<double> spreadTooWide{-1.7e308, 1.7e308};
    EXPECT_FAILS_AT(seriesStatistics(spreadTooWide, Confidence::P95, column), Kind::Overflow,
                    column);
    // s / sqrt(2) = 2.5e307 and s itself are finite; 12.7 times that is not, 6.3 times is.
    const std::vector<double> halfWidthTooWide{1e308, 1.5e308};
    EXPECT_FAILS_AT(seriesStatistics(halfWidthTooWide, Confidence::P95, column), Kind::Overflow,
                    column);
    const SeriesStatistics narrower = seriesStatistics(halfWidthTooWide, Confidence::P90, column);
    ASSERT_TRUE(narrower.spread);
    // 6.313752 · 2.5e307 is about 1.58e308, still in range. The tolerance is under a millionth of
    // that and covers the rounded coefficient.
    EXPECT_NEAR(narrower.spread->halfWidth, 6.313752 * 2.5e307, 1e302);
}

TEST(SeriesStatistics, ANonFiniteValueFails) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<double> infinite{1.0, infinity};
    const std::vector<double> undefined{std::nan(""), 1.0};
    const JournalColumn column{MeasurementField::Tt};
    // An infinity counts as a value that left the range, a NaN as an invalid argument. Both errors
    // name the column passed in, which is how the caller learns where the bad series stands.
    EXPECT_FAILS_AT(seriesStatistics(infinite, Confidence::P95, column), Kind::Overflow, column);
    EXPECT_FAILS_AT(seriesStatistics(undefined, Confidence::P95, column), Kind::InvalidArgument,
                    column);
}

} // namespace

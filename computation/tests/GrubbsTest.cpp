#include "Grubbs.h"
#include "ErrorMatchers.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;

struct CriticalCase {
    Confidence confidence;
    std::size_t count;
    double printed; // to three decimals
};

// The two-sided test's critical values at α = 0,05 and 0,01 as printed in D. Harvey,
// "Analytical Chemistry 2.1", Appendix 7, "Critical Values for Grubb's Test" (the G10
// variant, |x − x̄| / s). Its rows n = 7 at 0,05 and n = 15 at 0,01 repeat a neighbour's
// figure by a misprint and are left out. P = 0,90 is α = 0,05 shared by two sides: the
// column 5 % of the one-sided table, F. E. Grubbs, "Procedures for Detecting Outlying
// Observations in Samples", Technometrics 11 (1969), Table 1. The tables were worked out
// by their own means, which differ from the formula by up to 7 in the fourth decimal (n = 3
// gives 1,1543, printed 1,155): they must agree to one unit of the last printed digit.
TEST(GrubbsCriticalValue, MatchesThePrintedTables) {
    const CriticalCase cases[] = {
        {Confidence::P95, 3, 1.155},  {Confidence::P95, 4, 1.481},  {Confidence::P95, 5, 1.715},
        {Confidence::P95, 6, 1.887},  {Confidence::P95, 8, 2.126},  {Confidence::P95, 10, 2.290},
        {Confidence::P95, 12, 2.412}, {Confidence::P95, 14, 2.507}, {Confidence::P95, 15, 2.549},
        {Confidence::P99, 3, 1.155},  {Confidence::P99, 4, 1.496},  {Confidence::P99, 5, 1.764},
        {Confidence::P99, 7, 2.139},  {Confidence::P99, 10, 2.482}, {Confidence::P99, 14, 2.755},
        {Confidence::P90, 5, 1.672},  {Confidence::P90, 10, 2.176},
    };
    for (const auto& [confidence, count, printed] : cases) {
        SCOPED_TRACE("P = " + std::to_string(probability(confidence)) +
                     ", n = " + std::to_string(count));
        EXPECT_NEAR(grubbsCriticalValue(confidence, count), printed, 0.001);
    }
}

TEST(GrubbsCriticalValue, StaysBelowTheLargestPossibleG) {
    // No value of n values can lie farther than (n − 1) / √n deviations from their mean.
    for (const Confidence confidence : {Confidence::P90, Confidence::P95, Confidence::P99})
        for (std::size_t n = 3; n <= 100; ++n) {
            const double largest = (n - 1.0) / std::sqrt(double(n));
            const double critical = grubbsCriticalValue(confidence, n);
            EXPECT_LT(critical, largest) << n;
            EXPECT_GT(critical, 1.0) << n;
        }
}

TEST(GrubbsCriticalValue, NeedsThreeValues) {
    EXPECT_FAILS_WITH(grubbsCriticalValue(Confidence::P95, 0), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(grubbsCriticalValue(Confidence::P95, 2), Kind::InvalidArgument);
}

struct SeriesCase {
    const char* name;
    std::vector<double> values;
    Confidence confidence;
    std::optional<std::size_t> suspect;
};

TEST(GrubbsSuspect, NamesAPlantedGrossErrorAndNoneElse) {
    const SeriesCase cases[] = {
        // A period misread by three units among five: G = 1,787 > 1,715.
        {"planted high", {6.0, 5.9, 6.1, 9.1, 6.0}, Confidence::P95, 3},
        {"planted low", {6.0, 5.9, 6.1, 6.0, 6.05, 5.95, 6.1, 5.9, 6.0, 2.0}, Confidence::P95, 9},
        {"an ordinary series", {5.7, 6.0, 6.3, 6.0, 6.15}, Confidence::P95, std::nullopt},
        // G = 1,7162 of the last: beyond 1,715 at P = 0,95, below 1,764 at P = 0,99; one
        // tenth nearer, G = 1,6971 is below 1,715.
        {"just beyond at 0,95", {10.0, 10.2, 9.9, 10.1, 10.9}, Confidence::P95, 4},
        {"within at 0,99", {10.0, 10.2, 9.9, 10.1, 10.9}, Confidence::P99, std::nullopt},
        {"just within at 0,95", {10.0, 10.2, 9.9, 10.1, 10.8}, Confidence::P95, std::nullopt},
        {"two equal gross errors hide each other",
         {1, 1, 1, 1, 1, 1, 1, 1, 5, 5},
         Confidence::P90,
         std::nullopt},
        {"all equal", {6.0, 6.0, 6.0, 6.0}, Confidence::P95, std::nullopt},
        {"two values", {6.0, 60.0}, Confidence::P95, std::nullopt},
        {"none", {}, Confidence::P95, std::nullopt},
        // Two equal and one apart lie as far as three values can: G = 1,1547 > 1,1543.
        {"three values, two equal", {2.0, 2.0, 3.0}, Confidence::P95, 2},
        {"beyond the range squared", {1e300, 1.1e300, 0.9e300, 1e300, 4e300}, Confidence::P95, 4},
        {"tiny values", {1e-320, 1.1e-320, 0.9e-320, 1e-320, 4e-320}, Confidence::P95, 4},
    };
    for (const auto& [name, values, confidence, expected] : cases) {
        SCOPED_TRACE(name);
        const auto suspect = grubbsSuspect(values, confidence);
        ASSERT_EQ(suspect.has_value(), expected.has_value());
        if (!suspect)
            continue;
        EXPECT_EQ(suspect->index, *expected);
        EXPECT_GT(suspect->statistic, suspect->criticalValue);
        EXPECT_EQ(suspect->criticalValue, grubbsCriticalValue(confidence, values.size()));
    }
}

TEST(GrubbsSuspect, GivesGOfTheSuspect) {
    // x̄ = 6,62, s = √(7,708 / 4) = 1,388164, G = (9,1 − 6,62) / s = 1,786532.
    const std::vector<double> values{6.0, 5.9, 6.1, 9.1, 6.0};
    const auto suspect = grubbsSuspect(values);
    ASSERT_TRUE(suspect);
    EXPECT_NEAR(suspect->statistic, 1.786532, 1e-6);
    EXPECT_NEAR(suspect->criticalValue, 1.7150, 5e-5);
}

TEST(GrubbsSuspect, KeepsTheDigitsOfACloseSeries) {
    // Values a few units of their last place apart: G is that of the same series spread
    // wide, as far as n values can lie, (n − 1) / √n, not what a mean rounded to one of
    // them would make of it (2 for the first, found by fuzzing).
    const double a = 3.882098286554061e-265;
    const double b = -2.0048271934734512e+52;
    const std::vector<std::vector<double>> series{
        {std::nextafter(a, 1.0), a, a, a, a},
        {b, std::nextafter(std::nextafter(b, 0.0), 0.0), b},
        {6.0, 6.0, 6.0, std::nextafter(6.0, 7.0), 6.0, 6.0}};
    for (const std::vector<double>& values : series) {
        const double n = static_cast<double>(values.size());
        const auto suspect = grubbsSuspect(values, Confidence::P99);
        ASSERT_TRUE(suspect) << n;
        EXPECT_NEAR(suspect->statistic, (n - 1.0) / std::sqrt(n), 1e-12) << n;
    }
}

TEST(GrubbsSuspect, RefusesWhatIsNoNumber) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<double> infinite{1.0, 2.0, infinity};
    const std::vector<double> nan{1.0, std::nan(""), 2.0};
    EXPECT_FAILS_WITH(grubbsSuspect(infinite), Kind::Overflow);
    EXPECT_FAILS_WITH(grubbsSuspect(nan), Kind::InvalidArgument);
}

} // namespace

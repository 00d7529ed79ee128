/*
 * Checks the finished line of a report, from raw values through seriesStatistics to resultLine,
 * which adds the name, the probability and the count to the rounded interval. The decimal
 * separator applies to P as well as to the interval, and a series without a spread gives no line.
 */
#include "ResultLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const NumberFormat comma{","};
const NumberFormat point{"."};

TEST(ResultLine, WritesTheSeriesAsAReportDoes) {
    const std::vector<double> periods{5.6, 6.2, 5.9, 6.3, 6.0};
    EXPECT_EQ(resultLine("T", seriesStatistics(periods), comma),
              "T = (6,0 ± 0,3), P = 0,95, n = 5");
    EXPECT_EQ(resultLine("T", seriesStatistics(periods), point),
              "T = (6.0 ± 0.3), P = 0.95, n = 5");
    // The half-width is about 2.132 · 0.1225 = 0.261. It leads with 2 and keeps two digits, so the
    // mean gains a place as well: 6,00.
    EXPECT_EQ(resultLine("T", seriesStatistics(periods, Confidence::P90), comma),
              "T = (6,00 ± 0,26), P = 0,90, n = 5");
    EXPECT_EQ(resultLine("T", seriesStatistics(periods, Confidence::P99), comma),
              "T = (6,0 ± 0,6), P = 0,99, n = 5");
}

TEST(ResultLine, SharesAPowerOfTenForSmallValues) {
    const std::vector<double> capacitances{2.38e-8, 2.59e-8, 2.47e-8, 2.68e-8, 2.53e-8};
    EXPECT_EQ(resultLine("C", seriesStatistics(capacitances), comma),
              "C = (2,53 ± 0,14)·10⁻⁸, P = 0,95, n = 5");
    // The half-width, about 1.27e201, exceeds the mean 2e200 and sets the shared power, which
    // leaves the mean as 0,2.
    const std::vector<double> huge{1e200, 3e200};
    EXPECT_EQ(resultLine("x", seriesStatistics(huge), comma),
              "x = (0,2 ± 1,3)·10²⁰¹, P = 0,95, n = 2");
}

TEST(ResultLine, EqualValuesKeepTheirDigits) {
    // With a half-width of 0 there is no place to round to, so the mean keeps up to 15 digits.
    const std::vector<double> decrements(3, -0.916290731874155);
    EXPECT_EQ(resultLine("λ", seriesStatistics(decrements), comma),
              "λ = (\u22120,916290731874155 ± 0), P = 0,95, n = 3");
}

TEST(ResultLine, NoneForFewerThanTwoValues) {
    const std::vector<double> one{6.0};
    EXPECT_EQ(resultLine("T", seriesStatistics(one), comma), std::nullopt);
    EXPECT_EQ(resultLine("T", seriesStatistics({}), comma), std::nullopt);
}

} // namespace

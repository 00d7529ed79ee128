#include "OscillogramMeasurements.h"

#include "ErrorMatchers.h"
#include "MeasurementCalculator.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using Kind = ComputationError::Kind;

class TableFields : public MeasurementFields {
public:
    std::map<MeasurementField, std::string> texts;
    std::string text(MeasurementField field) const override { return texts.at(field); }
    void setText(MeasurementField field, const std::string& text) override { texts[field] = text; }
};

// Maxima of a damped oscillation of decrement lambda and period T above the zero line z,
// the minima between them.
std::vector<Extreme> oscillation(double lambda, double period, double first, double z, int maxima) {
    std::vector<Extreme> extremes;
    for (int i = 0; i < maxima; ++i) {
        const double height = first * std::exp(-lambda * i);
        extremes.push_back({0.7 + period * i, z + height, true});
        extremes.push_back({0.7 + period * (i + 0.5), z - height * std::exp(-lambda / 2), false});
    }
    return extremes;
}

struct ExactCase {
    double lambda, period, first, zero;
    int maxima;
};

class ExactMaxima : public testing::TestWithParam<ExactCase> {};

// From maxima exactly on the curve: x is the period with no spread, each pair's λ and the
// line's are the decrement, and β is λ / T.
TEST_P(ExactMaxima, GiveThePeriodAndTheDecrement) {
    const ExactCase c = GetParam();
    const auto extremes = oscillation(c.lambda, c.period, c.first, c.zero, c.maxima);
    const OscillogramMeasurements m = measureOscillogram(extremes, c.zero);
    EXPECT_EQ(m.distance.count, static_cast<std::size_t>(c.maxima - 1));
    EXPECT_NEAR(*m.distance.mean, c.period, 1e-12);
    // One distance has no spread.
    ASSERT_EQ(m.distance.spread.has_value(), c.maxima > 2);
    if (m.distance.spread) {
        EXPECT_NEAR(m.distance.spread->standardDeviation, 0.0, 1e-12);
    }
    EXPECT_NEAR(m.amplitude, c.first, 1e-12);
    EXPECT_NEAR(m.amplitudeLater, c.first * std::exp(-c.lambda), 1e-12);
    ASSERT_EQ(m.pairLambdas.size(), static_cast<std::size_t>(c.maxima - 1));
    for (const auto& lambda : m.pairLambdas)
        EXPECT_NEAR(lambda.value(), c.lambda, 1e-12);
    ASSERT_TRUE(m.fit);
    EXPECT_NEAR(m.fit->lambda, c.lambda, 1e-12);
    EXPECT_NEAR(m.fit->beta, c.lambda / c.period, 1e-12);
    EXPECT_NEAR(m.fit->betaError, 0.0, 1e-9);
    EXPECT_EQ(m.fit->count, static_cast<std::size_t>(c.maxima));
}

INSTANTIATE_TEST_SUITE_P(Oscillations, ExactMaxima,
                         testing::Values(ExactCase{0.3, 1.25, 3.0, 4.0, 8},
                                         ExactCase{0.05, 2.0, 2.0, -1.0, 2},
                                         ExactCase{0.7, 3.3, 3.5, 0.0, 3},
                                         ExactCase{0.15, 0.8, 1.0, 4.2, 12}));

// Scattered maxima: the line's slope and its standard error are those of the least-squares
// sums, and the interval is Student's t for n - 2 degrees of freedom times that error.
TEST(OscillogramMeasurements, FitsTheLogarithmsOfTheHeightsByLeastSquares) {
    const std::vector<Extreme> maxima{
        {0, 3.1, true}, {1, 2.2, true}, {2, 1.7, true}, {3, 1.2, true}, {4, 0.95, true}};
    const OscillogramMeasurements m = measureOscillogram(maxima, 0.0);
    // ln A against x: the slope by the textbook sums.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Extreme& e : maxima) {
        sx += e.x;
        sy += std::log(e.y);
        sxx += e.x * e.x;
        sxy += e.x * std::log(e.y);
    }
    const double slope = (5 * sxy - sx * sy) / (5 * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / 5;
    double squares = 0;
    for (const Extreme& e : maxima)
        squares += std::pow(std::log(e.y) - intercept - slope * e.x, 2);
    const double error = std::sqrt(squares / 3 / (sxx - sx * sx / 5));
    ASSERT_TRUE(m.fit);
    EXPECT_NEAR(m.fit->beta, -slope, 1e-12);
    EXPECT_NEAR(m.fit->betaError, error, 1e-12);
    EXPECT_NEAR(m.fit->lambda, -slope * 1.0, 1e-12);
    EXPECT_NEAR(m.fit->halfWidth, studentCoefficient(Confidence::P95, 3) * error, 1e-12);
    EXPECT_NEAR(m.pairLambdas[2].value(), std::log(1.7 / 1.2), 1e-12);
}

// What the window transfers gives, through the calculator, the decrement of the pair.
TEST(OscillogramMeasurements, TransferredValuesGiveTheCalculatorsDecrement) {
    const auto extremes = oscillation(0.4, 1.6, 3.0, 4.0, 5);
    const OscillogramMeasurements m = measureOscillogram(extremes, 4.0, 1);
    const NumberFormat comma{","};
    TableFields fields;
    fields.setText(MeasurementField::X, formatNumber(*m.distance.mean, comma));
    fields.setText(MeasurementField::K, "0,001");
    fields.setText(MeasurementField::A, formatNumber(m.amplitude, comma));
    fields.setText(MeasurementField::At, formatNumber(m.amplitudeLater, comma));
    fields.setText(MeasurementField::Ind, "0,01");
    calculateMeasurements(fields, comma);
    EXPECT_NEAR(parseNumber(fields.text(MeasurementField::L), comma), m.pairLambdas[1].value(),
                1e-12);
    EXPECT_NEAR(parseNumber(fields.text(MeasurementField::Tt), comma), 1.6e-3, 1e-15);
}

// Markers moved by hand: in any order they are taken by x; a maximum under the zero line
// leaves its pairs and the line without a value, a chosen pair with one is refused.
TEST(OscillogramMeasurements, TakesEditedMarkersAndSaysWhatIsMissing) {
    std::vector<Extreme> maxima{{3, 1.0, true}, {1, 2.0, true}, {2, 1.5, true}, {1.5, -1, false}};
    const OscillogramMeasurements m = measureOscillogram(maxima, 0.0);
    EXPECT_DOUBLE_EQ(m.amplitude, 2.0);
    EXPECT_DOUBLE_EQ(m.amplitudeLater, 1.5);
    EXPECT_EQ(m.distance.count, 2u);

    maxima[0].y = -0.5; // the last maximum dragged under the zero line
    const OscillogramMeasurements under = measureOscillogram(maxima, 0.0);
    EXPECT_TRUE(under.pairLambdas[0]);
    EXPECT_FALSE(under.pairLambdas[1]);
    EXPECT_FALSE(under.fit);
    EXPECT_FAILS_WITH(measureOscillogram(maxima, 0.0, 1), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(measureOscillogram(maxima, 0.0, 2), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(measureOscillogram(std::vector<Extreme>{{1, 2, true}}, 0.0),
                      Kind::InvalidArgument);
    EXPECT_FAILS_WITH(measureOscillogram(maxima, NAN), Kind::InvalidArgument);
    // Two markers on one spot: a distance of zero, no line to fit.
    const std::vector<Extreme> together{{1, 2, true}, {1, 1.5, true}};
    const OscillogramMeasurements same = measureOscillogram(together, 0.0);
    EXPECT_DOUBLE_EQ(*same.distance.mean, 0.0);
    EXPECT_FALSE(same.fit);
}

} // namespace

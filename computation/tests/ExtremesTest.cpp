#include "Extremes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {

// zero + q e^(-beta x) cos(omega x + phase) sampled every step over [0, length], with
// Gaussian noise of the given sigma.
Trace sampled(double q, double lambda, double period, double phase, double zero, double length,
              double step, double noise) {
    std::mt19937 engine(7);
    std::normal_distribution<double> grain(0.0, 1.0);
    const double omega = 2 * std::numbers::pi / period, beta = lambda / period;
    Trace trace;
    for (double x = 0; x <= length; x += step) {
        const double y =
            zero + q * std::exp(-beta * x) * std::cos(omega * x + phase) + noise * grain(engine);
        trace.samples.push_back({x, y, y, y});
    }
    return trace;
}

// The true extremes of the same curve within [from, to].
std::vector<Extreme> truthOf(double q, double lambda, double period, double phase, double zero,
                             double from, double to) {
    const double omega = 2 * std::numbers::pi / period, beta = lambda / period;
    std::vector<Extreme> extremes;
    for (int k = -2; k < 100; ++k) {
        const double x = (-std::atan(beta / omega) + std::numbers::pi * k - phase) / omega;
        if (x >= from && x <= to)
            extremes.push_back(
                {x, zero + q * std::exp(-beta * x) * std::cos(omega * x + phase), k % 2 == 0});
    }
    return extremes;
}

struct CurveCase {
    const char* name;
    double q, lambda, period, phase, zero, length, step, noise;
};

class Curves : public testing::TestWithParam<CurveCase> {};

// Every extreme away from the ends is found, alternating, where the curve has it (a
// strongly damped peak leans, which moves every maximum alike); the zero line comes back
// from them.
TEST_P(Curves, FindEveryExtremeAndTheZeroLine) {
    const CurveCase c = GetParam();
    const Trace trace =
        sampled(c.q, c.lambda, c.period, c.phase, c.zero, c.length, c.step, c.noise);
    // Those clear of the ends must be found; nearer them they may be.
    const auto truth = truthOf(c.q, c.lambda, c.period, c.phase, c.zero, 0, c.length);
    const std::vector<Extreme> found = findExtremes(trace);
    std::size_t matched = 0;
    for (const Extreme& t : truth) {
        const auto same = std::find_if(found.begin(), found.end(), [&](const Extreme& f) {
            return std::fabs(f.x - t.x) < 0.1 * c.period;
        });
        // A sampled file's extremes need a fifth of the period on each side.
        const bool clear = t.x > 0.25 * c.period && t.x < c.length - 0.25 * c.period;
        if (same == found.end()) {
            EXPECT_FALSE(clear) << c.name << ": the extreme at " << t.x << " missed";
            continue;
        }
        ++matched;
        EXPECT_EQ(same->maximum, t.maximum) << c.name << " " << t.x;
        EXPECT_NEAR(same->x, t.x, 0.008 * c.period) << c.name << " " << t.x;
        EXPECT_NEAR(same->y, t.y, 0.01 * c.q + 3 * c.noise) << c.name << " " << t.x;
    }
    EXPECT_EQ(matched, found.size()) << c.name << ": an extreme invented";
    EXPECT_NEAR(zeroLineOf(found, trace).value(), c.zero, 0.01 * c.q + c.noise) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Traces, Curves,
    testing::Values(CurveCase{"clean", 3, 0.3, 1.0, 0.4, 4, 6.05, 0.002, 0},
                    CurveCase{"noisy", 2, 0.2, 2.0, 1.3, 0, 20.1, 0.004, 0.03},
                    CurveCase{"strong damping", 3, 0.7, 3.3, 2.0, 4, 10, 0.01, 0.005},
                    CurveCase{"coarse samples", 1, 0.1, 1.0, 0.1, -2, 9.5, 0.02, 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A trace that begins on a maximum shows no maximum there: the line may have risen before.
TEST(Extremes, TakesNoneAtTheEnds) {
    const Trace trace = sampled(2, 0.2, 1.0, 0.0, 0, 3.0, 0.002, 0);
    const std::vector<Extreme> found = findExtremes(trace);
    ASSERT_FALSE(found.empty());
    EXPECT_FALSE(found.front().maximum);
    EXPECT_GT(found.front().x, 0.4);
    EXPECT_LT(found.back().x, 2.9);
    EXPECT_TRUE(findExtremes(Trace{}).empty());
    const Trace flat = sampled(0, 0, 1.0, 0, 1, 3.0, 0.01, 0);
    EXPECT_TRUE(findExtremes(flat).empty());
}

// A marker added near a maximum goes onto it; on a slope with no extreme near, none.
TEST(Extremes, PutsAMarkerOnTheExtremeNearIt) {
    const Trace trace = sampled(2, 0.2, 1.0, 0.5, 0, 4.0, 0.002, 0);
    const auto truth = truthOf(2, 0.2, 1.0, 0.5, 0, 0.5, 3.5);
    const Extreme& maximum = truth[1].maximum ? truth[1] : truth[2];
    const auto near = extremeNear(trace, maximum.x + 0.15, true, 1.0);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->x, maximum.x, 0.004);
    EXPECT_NEAR(near->y, maximum.y, 0.01);
    EXPECT_TRUE(near->maximum);
    // A quarter period past the maximum the window holds the fall only.
    EXPECT_FALSE(extremeNear(trace, maximum.x + 0.25 + 0.02, true, 0.2));
    EXPECT_FALSE(extremeNear(trace, 1.0, true, 0.0));
}

// Three extremes of a damped oscillation give its zero line exactly; without three, the
// trace's mean height stands for it.
TEST(Extremes, ZeroLineFromThreeExtremesOrTheMean) {
    const std::vector<Extreme> three{{1, 1 + 2.0, true},
                                     {1.5, 1 - 2.0 * std::exp(-0.25), false},
                                     {2, 1 + 2.0 * std::exp(-0.5), true}};
    Trace trace;
    trace.samples = {{0, 1, 1, 1}, {1, 3, 3, 3}};
    EXPECT_NEAR(zeroLineOf(three, trace).value(), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(zeroLineOf(std::span(three).first(2), trace).value(), 2.0);
    EXPECT_FALSE(zeroLineOf({}, Trace{}));
}

} // namespace

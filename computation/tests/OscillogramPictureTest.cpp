#include "GraticuleFinder.h"
#include "OscillogramAccuracy.h"
#include "OscillogramMeasurements.h"
#include "TraceFinder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pictures of about 0.3 million pixels: small enough for a test, the graticule's
// divisions still some 55 pixels.
OscillogramCase small(ScreenStyle style) {
    OscillogramCase c;
    c.width = 640;
    c.height = 480;
    c.style = style;
    c.phase = 0.9;
    return c;
}

struct PictureCase {
    const char* name;
    OscillogramCase oscillogram;
};

OscillogramCase with(OscillogramCase c, auto change) {
    change(c);
    return c;
}

class Pictures : public testing::TestWithParam<PictureCase> {};

// Each way a photo departs from the ideal, alone or together, read to the goals.
TEST_P(Pictures, AreReadToTheirTruth) {
    const PictureCase& c = GetParam();
    const GeneratedOscillogram picture = generateOscillogram(c.oscillogram);
    const OscillogramScore score = scoreOscillogram(picture);
    const std::string what = describe(c.oscillogram);
    EXPECT_TRUE(score.graticuleFound) << what;
    EXPECT_TRUE(score.maximaExact) << what;
    ASSERT_TRUE(score.distance && score.amplitude && score.amplitudeLater && score.lambda) << what;
    EXPECT_LE(*score.distance, 0.005) << what;
    EXPECT_LE(*score.amplitude, 0.02) << what;
    EXPECT_LE(*score.amplitudeLater, 0.02) << what;
    EXPECT_LE(*score.lambda, 0.03) << what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Pictures,
    testing::Values(
        PictureCase{"green", small(ScreenStyle::GreenOnBlack)},
        PictureCase{"yellow_thick_glowing",
                    with(small(ScreenStyle::YellowOnBlack),
                         [](auto& c) { c.lineWidth = 5, c.glow = 0.8, c.blur = 1.0; })},
        PictureCase{"blue_thin_noisy", with(small(ScreenStyle::BlueOnBlack),
                                            [](auto& c) { c.lineWidth = 1, c.noise = 10; })},
        PictureCase{"black_on_white", small(ScreenStyle::BlackOnWhite)},
        PictureCase{"turned", with(small(ScreenStyle::GreenOnBlack),
                                   [](auto& c) { c.rotation = -5, c.periods = 9; })},
        PictureCase{"keystoned", with(small(ScreenStyle::BlackOnWhite),
                                      [](auto& c) { c.keystoneX = 0.05, c.keystoneY = -0.05; })},
        PictureCase{"glare", with(small(ScreenStyle::GreenOnBlack),
                                  [](auto& c) { c.glareSpots = 3, c.seed = 4; })},
        PictureCase{"three_periods_strongly_damped",
                    with(small(ScreenStyle::YellowOnBlack),
                         [](auto& c) { c.periods = 3.2, c.lambda = 0.7, c.phase = 0.3; })},
        PictureCase{"twelve_periods", with(small(ScreenStyle::BlueOnBlack),
                                           [](auto& c) {
                                               c.periods = 11.7, c.lambda = 0.15, c.phase = 2.6,
                                               c.rotation = 3;
                                           })}),
    [](const auto& info) { return std::string(info.param.name); });

// The lower bar over random pictures: well below what the bench measures over hundreds
// (every goal met in all or nearly all), so that only a real fault fails it.
TEST(Pictures, MostRandomPicturesMeetTheGoals) {
    OscillogramTally tally;
    for (std::uint32_t number = 1000; number < 1008; ++number) {
        OscillogramCase c = randomOscillogramCase(number, 0.25);
        tally.add(scoreOscillogram(generateOscillogram(c)));
    }
    SCOPED_TRACE(tally.summary());
    EXPECT_GE(tally.share(tally.graticules), 90.0);
    EXPECT_GE(tally.share(tally.maxima), 85.0);
    EXPECT_GE(tally.share(tally.distances), 85.0);
    EXPECT_GE(tally.share(tally.amplitudes), 85.0);
    EXPECT_GE(tally.share(tally.lambdas), 85.0);
}

// No graticule on the screen: none is made up, and two points a known distance apart
// set the scale the trace is measured in.
TEST(Pictures, WithoutAGraticuleTakeAScaleOfTwoPoints) {
    OscillogramCase c = small(ScreenStyle::GreenOnBlack);
    c.graticule = false;
    const GeneratedOscillogram picture = generateOscillogram(c);
    EXPECT_FALSE(findGraticule(picture.view()));
    // The truth's corners stand for the two clicks: along the bottom edge, 10 divisions
    // of 1 cm each.
    const GraticuleMap map = GraticuleMap::fromScale(picture.corners[0], picture.corners[1], 10.0,
                                                     ScaleUnit::Centimetre, 480.0);
    const Trace trace = findTrace(picture.view(), map);
    const std::vector<Extreme> extremes = findExtremes(trace);
    const OscillogramMeasurements m =
        measureOscillogram(extremes, zeroLineOf(extremes, trace).value());
    EXPECT_NEAR(*m.distance.mean / picture.period, 1.0, 0.005);
    EXPECT_NEAR(m.amplitude / (picture.maxima[0].y - picture.zero), 1.0, 0.02);
    EXPECT_EQ(m.distance.count + 1, picture.maxima.size());
}

// A picture with nothing on it, and views that do not hold their rows, give nothing.
TEST(Pictures, EmptyOrBrokenViewsGiveNothing) {
    const std::vector<std::uint8_t> black(200 * 100 * 3, 0);
    const PictureView empty{black, 200, 100, 600, PictureView::Layout::Rgb};
    EXPECT_FALSE(findGraticule(empty));
    const GraticuleMap map = GraticuleMap::fromScale({0, 0}, {10, 0}, 1, ScaleUnit::Division, 100);
    EXPECT_TRUE(findTrace(empty, map).samples.empty());
    const PictureView shortRows{black, 200, 100, 500, PictureView::Layout::Rgb};
    const PictureView tooFew{std::span(black).first(1000), 200, 100, 600, PictureView::Layout::Rgb};
    for (const PictureView& broken : {shortRows, tooFew}) {
        EXPECT_FALSE(broken.isWhole());
        EXPECT_FALSE(findGraticule(broken));
        EXPECT_TRUE(findTrace(broken, map).samples.empty());
    }
}

} // namespace

#include "GraticuleMap.h"

#include "ErrorMatchers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = ComputationError::Kind;

void expectNear(PlanePoint actual, PlanePoint expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A keystoned, turned quadrilateral: its corners go to the graticule's, and the map is
// projective: the crossing of the diagonals goes to the middle, which an average of the
// corners would miss.
TEST(GraticuleMap, TakesTheCornersToTheGraticulesAndKeepsLinesStraight) {
    const std::array<PlanePoint, 4> corners{PlanePoint{100, 900}, PlanePoint{1100, 860},
                                            PlanePoint{1060, 80}, PlanePoint{130, 120}};
    const GraticuleMap map = GraticuleMap::fromCorners(corners, 10, 8);
    const PlanePoint expected[] = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(map.toGraticule(corners[i]), expected[i], 1e-9);
        expectNear(map.toPixel(expected[i]), corners[i], 1e-7);
    }
    // The diagonals' crossing.
    const auto [x0, y0] = corners[0];
    const auto [x2, y2] = corners[2];
    const auto [x1, y1] = corners[1];
    const auto [x3, y3] = corners[3];
    const double t = ((x1 - x0) * (y3 - y1) - (y1 - y0) * (x3 - x1)) /
                     ((x2 - x0) * (y3 - y1) - (y2 - y0) * (x3 - x1));
    expectNear(map.toGraticule({x0 + t * (x2 - x0), y0 + t * (y2 - y0)}), {5, 4}, 1e-9);
    EXPECT_EQ(map.unit(), ScaleUnit::Division);
}

TEST(GraticuleMap, RefusesCornersOfNoProperQuadrilateral) {
    const std::array<PlanePoint, 4> crossed{PlanePoint{0, 100}, PlanePoint{100, 0},
                                            PlanePoint{100, 100}, PlanePoint{0, 0}};
    const std::array<PlanePoint, 4> inALine{PlanePoint{0, 100}, PlanePoint{50, 100},
                                            PlanePoint{100, 100}, PlanePoint{0, 0}};
    const std::array<PlanePoint, 4> square{PlanePoint{0, 100}, PlanePoint{100, 100},
                                           PlanePoint{100, 0}, PlanePoint{0, 0}};
    EXPECT_FAILS_WITH(GraticuleMap::fromCorners(crossed, 10, 8), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(GraticuleMap::fromCorners(inALine, 10, 8), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(GraticuleMap::fromCorners(square, 0, 8), Kind::InvalidArgument);
    EXPECT_NO_THROW(GraticuleMap::fromCorners(square, 10, 8));
}

// Two clicks 5 cm apart along a slant: the scale is their distance, the axes the picture's,
// y upwards from the picture's bottom edge.
TEST(GraticuleMap, SetsAScaleFromTwoPointsAKnownDistanceApart) {
    const GraticuleMap map =
        GraticuleMap::fromScale({100, 100}, {400, 500}, 5.0, ScaleUnit::Centimetre, 600);
    // 500 pixels apart: 0.01 cm to the pixel.
    expectNear(map.toGraticule({100, 600}), {1, 0}, 1e-12);
    expectNear(map.toGraticule({200, 500}), {2, 1}, 1e-12);
    expectNear(map.toPixel({2, 3}), {200, 300}, 1e-9);
    EXPECT_EQ(map.unit(), ScaleUnit::Centimetre);
    EXPECT_FAILS_WITH(GraticuleMap::fromScale({1, 1}, {1, 1}, 5.0, ScaleUnit::Metre, 600),
                      Kind::InvalidArgument);
    EXPECT_FAILS_WITH(GraticuleMap::fromScale({1, 1}, {2, 1}, 0.0, ScaleUnit::Metre, 600),
                      Kind::InvalidArgument);
    EXPECT_FAILS_WITH(GraticuleMap::fromScale({1, 1}, {2, 1}, NAN, ScaleUnit::Metre, 600),
                      Kind::InvalidArgument);
}

} // namespace

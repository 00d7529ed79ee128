/*
 * Converts points between picture pixels and graticule coordinates with 3 by 3 projective matrices
 * stored row by row. Both factories check their input and build the pixel-to-graticule matrix; the
 * constructor inverts it once, so that each later conversion is a single matrix application. Input
 * that gives no usable map ends in a ComputationError, thrown by the factories or by the
 * inversion.
 */
#include "GraticuleMap.h"

#include "ComputationError.h"

#include <cmath>

namespace {

using Matrix = std::array<double, 9>;

// The product applies b first and then a. The sums accumulate in place, so the result has to start
// zeroed.
Matrix product(const Matrix& a, const Matrix& b) {
    Matrix result{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                result[row * 3 + column] += a[row * 3 + k] * b[k * 3 + column];
    return result;
}

// The inverse as the adjugate over the determinant: a projective map is the same up to a
// factor, so the division only keeps the numbers in range.
Matrix inverse(const Matrix& m) {
    const Matrix adjugate{
        m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
        m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    const double determinant = m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6];
    if (!std::isfinite(determinant) || determinant == 0.0)
        throw ComputationError(ComputationError::Kind::InvalidArgument);
    Matrix result;
    for (int i = 0; i < 9; ++i)
        result[i] = adjugate[i] / determinant;
    return result;
}

// The division by w gives the perspective. With a last row of 0, 0, 1, as fromScale builds, w is 1
// and the map is affine.
PlanePoint apply(const Matrix& m, PlanePoint p) {
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

// Positive or negative by the way the path a, b, c turns at b, and zero when the three lie on one
// line.
double cross(PlanePoint a, PlanePoint b, PlanePoint c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

} // namespace

GraticuleMap::GraticuleMap(const Matrix& toGraticule, ScaleUnit unit)
    : toGraticule_(toGraticule), toPixel_(inverse(toGraticule)), unit_(unit) {}

GraticuleMap GraticuleMap::fromCorners(const std::array<PlanePoint, 4>& corners, double columns,
                                       double rows) {
    if (!(columns > 0.0) || !(rows > 0.0))
        throw ComputationError(ComputationError::Kind::InvalidArgument);
    // A convex quadrilateral turns the same way at every corner.
    int positive = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const double turn = cross(corners[i], corners[(i + 1) % 4], corners[(i + 2) % 4]);
        if (!std::isfinite(turn) || turn == 0.0)
            throw ComputationError(ComputationError::Kind::InvalidArgument);
        positive += turn > 0.0;
    }
    // A crossed outline turns twice each way and a dented one three times against one; both are
    // refused, while either direction of travel round the corners is accepted.
    if (positive != 0 && positive != 4)
        throw ComputationError(ComputationError::Kind::InvalidArgument);

    // The unit square onto the quadrilateral in closed form (corners in the square's order
    // (0, 0), (1, 0), (1, 1), (0, 1)).
    const auto [x0, y0] = corners[0];
    const auto [x1, y1] = corners[1];
    const auto [x2, y2] = corners[2];
    const auto [x3, y3] = corners[3];
    const double sumX = x0 - x1 + x2 - x3;
    const double sumY = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    // Apart from its sign this is the turn at corners[2], already found to be nonzero. For a
    // parallelogram sumX and sumY are 0, so g and h vanish and the map is affine.
    const double denominator = dx1 * dy2 - dx2 * dy1;
    const double g = (sumX * dy2 - dx2 * sumY) / denominator;
    const double h = (dx1 * sumY - sumX * dy1) / denominator;
    const Matrix squareToPixel{
        x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1.0};
    // With 10 columns, x = 10 becomes 1, the square's right side.
    const Matrix graticuleToSquare{1.0 / columns, 0.0, 0.0, 0.0, 1.0 / rows, 0.0, 0.0, 0.0, 1.0};
    return GraticuleMap(inverse(product(squareToPixel, graticuleToSquare)), ScaleUnit::Division);
}

GraticuleMap GraticuleMap::fromScale(PlanePoint first, PlanePoint second, double distance,
                                     ScaleUnit unit, double pictureHeight) {
    const double pixels = std::hypot(second.x - first.x, second.y - first.y);
    if (!(pixels > 0.0) || !(distance > 0.0) || !std::isfinite(distance) ||
        !std::isfinite(pictureHeight))
        throw ComputationError(ComputationError::Kind::InvalidArgument);
    const double scale = distance / pixels;
    // Pixel y grows downwards and graticule y upwards, hence the minus sign. With 200 pixels for a
    // distance of 4, scale is 0.02; at a pictureHeight of 600, pixel y = 600 gives 0 and y = 0
    // gives 12.
    return GraticuleMap({scale, 0.0, 0.0, 0.0, -scale, scale * pictureHeight, 0.0, 0.0, 1.0}, unit);
}

PlanePoint GraticuleMap::toGraticule(PlanePoint pixel) const {
    return apply(toGraticule_, pixel);
}

PlanePoint GraticuleMap::toPixel(PlanePoint graticule) const {
    return apply(toPixel_, graticule);
}

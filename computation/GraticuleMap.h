#pragma once

#include <array>

// A point of the picture in pixels (x to the right, y downwards, the centre of the top-left
// pixel at 0.5, 0.5) or of the graticule in its units (x to the right, y upwards).
struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// The unit a picture's measurements come out in: the graticule's divisions, or the length
// the user typed for a scale of two points.
enum class ScaleUnit { Division, Centimetre, Metre };

// The projective map from the picture's pixels to the graticule's coordinates: a photo
// taken at a slant (rotated, keystoned) is measured in the graticule's own units. For a
// graticule the origin is its bottom-left corner and one unit is one division.
class GraticuleMap {
public:
    // The map taking the four pixel corners of the graticule, bottom-left, bottom-right,
    // top-right, top-left, to (0, 0), (columns, 0), (columns, rows), (0, rows). Corners
    // that make no proper quadrilateral (three in a line, crossed) raise InvalidArgument.
    static GraticuleMap fromCorners(const std::array<PlanePoint, 4>& corners, double columns,
                                    double rows);
    // The scale set by two pixels `distance` units apart: no rotation, the origin at the
    // picture's bottom-left corner (pixel y = height), y upwards. Two equal points or a
    // distance not above zero raise InvalidArgument.
    static GraticuleMap fromScale(PlanePoint first, PlanePoint second, double distance,
                                  ScaleUnit unit, double pictureHeight);

    PlanePoint toGraticule(PlanePoint pixel) const;
    PlanePoint toPixel(PlanePoint graticule) const;
    ScaleUnit unit() const { return unit_; }

private:
    using Matrix = std::array<double, 9>; // row by row, acting on (x, y, 1)
    GraticuleMap(const Matrix& toGraticule, ScaleUnit unit);

    Matrix toGraticule_{};
    Matrix toPixel_{};
    ScaleUnit unit_ = ScaleUnit::Division;
};

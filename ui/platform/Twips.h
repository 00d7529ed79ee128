#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>

// Layouts are given in twips (1/1440 inch). Fifteen twips make one logical pixel; the
// device pixel ratio of the screen does the rest on high-density screens, where the plot
// surface draws its points in device pixels. This is the one place where twips become
// pixels.
namespace twips {

inline constexpr int perPixel = 15;

// The nearest logical pixel to a twip coordinate.
constexpr int toPixels(int value) {
    return value >= 0 ? (value + perPixel / 2) / perPixel : -((-value + perPixel / 2) / perPixel);
}

inline QPoint toPixels(QPoint p) {
    return {toPixels(p.x()), toPixels(p.y())};
}

// Where the plot surface puts a point: a twip coordinate of any size in logical pixels
// from the edge of the area, 15 * k twips at the centre of logical pixel k; the point lies
// in logical pixel floor() of it. A double, so that the caller can range-check it before
// converting to int.
inline double pixelsFromEdge(double value) {
    return value / perPixel + 0.5;
}

// The size of a point's dot on a layer of `ratio` device pixels per logical pixel: one
// logical pixel, rounded up to whole device pixels (1 at 100 %, 2 from 125 % to 200 %), so
// the curve never looks lighter than at 100 %.
inline int dotSize(double ratio) {
    return std::max(1, static_cast<int>(std::ceil(ratio)));
}

// The first device pixel of a dot of `size` pixels centred on a twip coordinate: the dot
// is the `size` pixels whose centres lie nearest the coordinate, which lies at
// pixelsFromEdge * ratio device pixels from the edge, so the points keep their place
// against the axes and labels at any ratio. The dot always holds the device pixel the
// coordinate falls in, and is centred on it when its size is odd; at ratio 1 it is the
// logical pixel alone. A double, for the caller to range-check.
inline double dotStart(double value, double ratio, int size) {
    return std::floor(pixelsFromEdge(value) * ratio - (size - 1) / 2.0);
}

// A rectangle given by left, top, width and height in twips.
inline QRect toPixels(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

} // namespace twips

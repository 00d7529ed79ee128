#pragma once

#include <QPoint>
#include <QRect>

#include <cmath>

// Layouts are given in twips (1/1440 inch). Fifteen twips make one logical pixel; the
// device pixel ratio of the screen does the rest on high-density screens. This is the
// one place where twips become pixels.
namespace twips {

inline constexpr int perPixel = 15;

// The nearest logical pixel to a twip coordinate.
constexpr int toPixels(int value) {
    return value >= 0 ? (value + perPixel / 2) / perPixel : -((-value + perPixel / 2) / perPixel);
}

inline QPoint toPixels(QPoint p) {
    return {toPixels(p.x()), toPixels(p.y())};
}

// The nearest logical pixel to a twip coordinate of any size, as a double so that the
// caller can range-check it before converting to int.
inline double nearestPixel(double value) {
    return std::floor(value / perPixel + 0.5);
}

// A rectangle given by left, top, width and height in twips.
inline QRect toPixels(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

} // namespace twips

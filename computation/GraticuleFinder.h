#pragma once

#include "GraticuleMap.h"
#include "PictureView.h"

#include <optional>

// A graticule found on a picture: its map and its divisions across and up (usually 10 and
// 8). Its lines are those of whole coordinates, drawn with map.toPixel.
struct Graticule {
    GraticuleMap map;
    int columns = 0;
    int rows = 0;
};

// Finds the scope's graticule, a regular grid of straight lines, on a picture of its
// screen: light lines on a dark screen or dark lines on a light one, rotated by up to
// about 6° and keystoned by up to about 6 %, with a trace, noise and glare over it. None
// when no grid of at least 4 by 4 divisions is seen (then the user sets a scale by two
// points), also for a view that is not whole.
std::optional<Graticule> findGraticule(const PictureView& picture);

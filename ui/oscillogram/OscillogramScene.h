#pragma once

#include "Extremes.h"
#include "GraticuleFinder.h"
#include "GraticuleMap.h"
#include "Trace.h"

#include <QImage>

#include <optional>
#include <vector>

// What the view draws and the user edits: the picture (none for a scope's file) with the
// map from its pixels to the trace's units (none for a file, or for a picture until its
// scale is set), the graticule found on it, the trace, its extremes in increasing x and the
// zero line, all in the trace's units, and the points of a scale being picked, in pixels.
struct OscillogramScene {
    QImage picture;
    std::optional<GraticuleMap> map;
    std::optional<Graticule> graticule;
    Trace trace;
    std::vector<Extreme> extremes;
    std::optional<double> zeroLine;
    std::vector<PlanePoint> scalePoints;
};

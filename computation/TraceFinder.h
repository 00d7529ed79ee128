#pragma once

#include "GraticuleMap.h"
#include "PictureView.h"
#include "Trace.h"

// Follows the trace on a picture of a scope's screen, the brightest or most saturated thin
// line (green, yellow or blue on a dark screen, dark on a light one), from edge to edge,
// as y(x) in the map's coordinates, one sample per pixel's width or so. Empty when no
// line is seen or the view is not whole.
Trace findTrace(const PictureView& picture, const GraticuleMap& map);

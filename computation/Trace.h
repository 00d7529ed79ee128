#pragma once

#include <vector>

// One point of a trace y(x), in the units of its graticule or file: the centre of the line
// and, for a picture, its upper and lower edges with half the line's width taken off, so
// that at a maximum `upper` and at a minimum `lower` is the centre of the line (where a
// thick line's centre alone would be pulled inwards). For a file all three are the sample.
struct TraceSample {
    double x = 0.0;
    double y = 0.0;
    double upper = 0.0;
    double lower = 0.0;
};

// A trace followed from edge to edge, its samples in increasing x.
struct Trace {
    std::vector<TraceSample> samples;
    // Half the line's width in y's units, 0 for a file: where the line is steep its edges
    // stand further off its centre, so that the extremes are refined where it is flat.
    double halfWidth = 0.0;
};

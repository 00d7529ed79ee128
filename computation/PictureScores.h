#pragma once

#include "PictureView.h"

#include <cstddef>
#include <vector>

// What the finders of the graticule and the trace read off the pixels, one value per pixel
// row by row: how much each looks like the trace (the chroma on a dark screen, where the
// trace is coloured and the graticule grey; the darkness on a light one, where the trace is
// the darkest), the level above which a pixel is the trace's, and how far each stands out
// from the screen while grey, as the graticule's lines do.
struct PictureScores {
    std::size_t width = 0;
    std::size_t height = 0;
    bool lightScreen = false;
    std::vector<float> trace;
    float traceLevel = 0.0f;
    std::vector<float> grey;
};

// The scores of a whole view.
PictureScores pictureScoresOf(const PictureView& picture);

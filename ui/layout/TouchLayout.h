#pragma once

#include <string_view>
#include <vector>

// The main window laid out for a finger and a narrow screen: the same frames and controls
// as the table of MainWindowLayout.h, each at least a finger's target tall, their texts
// larger, in one column (the plot's parameters with Plot and Clear, the plot, the
// measurements with Calculate, the four results) or, where the width allows, the
// parameters beside the plot over the calculation. The plot keeps its size: the specified
// client area is moved as a whole, so that the curve lands on the same pixels relative to
// its axes. Positions and sizes are in twips like the table's, relative to the enclosing
// frame or to the client area.
namespace touchLayout {

// A finger's target: 44 logical pixels, as touch platforms ask.
inline constexpr int targetHeight = 44 * 15;
// The controls' text, in points: 16 logical pixels.
inline constexpr double pointSize = 12.0;
// The narrowest client area laid out.
inline constexpr int minimumWidth = 320 * 15;

struct Place {
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
    bool wraps = false; // a label that may take two lines
};

struct Arrangement {
    std::vector<Place> frames;   // on the client area
    std::vector<Place> controls; // inside their frames
    // Where the origin of the specified client area, and so the plot, the axes and their
    // decoration, lies on the client area.
    int plotLeft;
    int plotTop;
    int width;
    int height;
};

// The arrangement for a client area `width` twips wide (at least minimumWidth).
Arrangement arrange(int width);

} // namespace touchLayout

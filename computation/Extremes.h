#pragma once

#include "Trace.h"

#include <optional>
#include <span>
#include <vector>

// A maximum or minimum of a trace: where it is (x) and its height (y), in the trace's
// units.
struct Extreme {
    double x = 0.0;
    double y = 0.0;
    bool maximum = true;
    friend bool operator==(const Extreme&, const Extreme&) = default;
};

// Every maximum and minimum of the oscillation a trace shows, alternating, in increasing x:
// swings smaller than a few per cent of the whole are noise, not extremes; an extreme at
// the very end of the trace, where it may go on rising, is not taken (for a file's trace,
// none within a fifth of the period of an end, where its parabola would not fit).
std::vector<Extreme> findExtremes(const Trace& trace);

// The maximum (or minimum) of the trace nearest to x, within a quarter of the given
// period of it, refined as findExtremes refines its own: for a marker the user adds or
// drags. None when the trace has no such extreme there.
std::optional<Extreme> extremeNear(const Trace& trace, double x, bool maximum, double period);

// The zero line, the trace's centre line: the height from which the maxima and minima of
// a damped oscillation decay by the same factor. From the extremes found; with fewer than
// three of them, the mean height of the trace; none for an empty trace.
std::optional<double> zeroLineOf(std::span<const Extreme> extremes, const Trace& trace);

#pragma once

#include <functional>
#include <vector>

// What the oscillogram hands to the calculation: x, A(t) and A(t+T) in the trace's units.
struct OscillogramReading {
    double x = 0.0;
    double amplitude = 0.0;
    double amplitudeLater = 0.0;
};

// Where the window's two transfers go: the calculation's fields, and the journal, a row
// for each reading. The owner of the fields and the journal provides them.
struct OscillogramTargets {
    std::function<void(const OscillogramReading&)> calculation;
    std::function<void(const std::vector<OscillogramReading>&)> journal;
};

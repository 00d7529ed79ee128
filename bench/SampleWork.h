#pragma once

// One sample as a Plot takes it, and its floor: the same floating-point work on plain
// doubles, without texts and without checks. Shared by the benchmark programs, so that
// every build measures the same two.
#include "OscillationSampler.h"

#include <array>
#include <cmath>

namespace sampleWork {

const NumberFormat comma{","};
const OscillationParameters initialTexts{"1,5", "0,9", "5", "10"};

// Walks the sampling grid over and over, so that the samples see the arguments a Plot
// gives the exponential and the cosine.
inline double nextT(double t) {
    t += grid::step;
    return t <= grid::lastT ? t : grid::firstT;
}

// sampleAt and its three toPlotPoint, the texts read through the numbers a Plot keeps.
inline std::array<PlotPoint, 3> sample(double t, ParameterNumbers& numbers) {
    const OscillationSample sample = sampleAt(initialTexts, t, comma, numbers);
    return {toPlotPoint(sample, 1), toPlotPoint(sample, 2), toPlotPoint(sample, 3)};
}

// The floor. `keep(x)` stands where the sampler reads a parameter: the compiler must take
// the value as read anew, so it can neither fold the parameters nor share the two
// exponentials (the sampler computes the decay twice; so does its floor).
template <typename Keep>
std::array<PlotPoint, 3> floor(double t, double& q0, double& b, double& w, double& f0, Keep keep) {
    keep(q0);
    keep(b);
    keep(w);
    keep(f0);
    const double e = std::exp(b * -1.0 * t);
    const double q = q0 * e * std::cos(w * t + f0);
    keep(b);
    const double envelope = -q0 * std::exp(b * -1.0 * t);

    const auto x = static_cast<float>(geometry::originX + geometry::scale * t);
    return {
        PlotPoint{x, static_cast<float>(geometry::originY + geometry::scale * envelope),
                  colours::envelope},
        PlotPoint{x, static_cast<float>(geometry::originY - geometry::scale * envelope),
                  colours::envelope},
        PlotPoint{x, static_cast<float>(geometry::originY - geometry::scale * q), colours::curve}};
}

} // namespace sampleWork

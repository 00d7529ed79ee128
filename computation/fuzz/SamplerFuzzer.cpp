// Four arbitrary texts as q0, b, w and f0 and a grid index, one per line, under a comma and
// a point locale: a sample either fails with ComputationError or gives finite values whose
// points are finite, green, green, red, with the curve point between the envelope points.
#include "ComputationError.h"
#include "FuzzSupport.h"
#include "OscillationSampler.h"

#include <charconv>
#include <cmath>
#include <variant>
#include <vector>

namespace {

// The t values a plot visits, accumulated the way the plot does.
const std::vector<double>& gridTs() {
    static const std::vector<double> ts = [] {
        std::vector<double> values;
        for (double t = grid::firstT; t <= grid::lastT; t += grid::step)
            values.push_back(t);
        return values;
    }();
    return ts;
}

double gridT(const std::string& indexText) {
    unsigned long long index = 0;
    std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    const auto& ts = gridTs();
    return ts[index % ts.size()];
}

// A failure names the parameter whose text could not be read, or the sample at its t.
void requireNamesWhatFailed(const ComputationError& error, double t) {
    const auto* sample = std::get_if<CurveSample>(&error.subject());
    const bool parameter = std::holds_alternative<ParameterField>(error.subject());
    require(parameter || (sample && sample->t == t), "a failure names a parameter or its sample");
    require(error.kind() != ComputationError::Kind::NotANumber || parameter,
            "a text that is not a number names its parameter");
}

void check(const OscillationParameters& parameters, double t, const NumberFormat& format) {
    OscillationSample sample;
    try {
        sample = sampleAt(parameters, t, format);
    } catch (const ComputationError& error) {
        requireNamesWhatFailed(error, t);
        return;
    }
    require(sample.t == t, "the sample is taken at the given t");
    require(std::isfinite(sample.q) && std::isfinite(sample.envelope), "a sample is finite");
    require(std::fabs(sample.q) <= std::fabs(sample.envelope), "the curve lies in its envelope");

    std::vector<PlotPoint> points;
    try {
        for (int n = 1; n <= 3; ++n)
            points.push_back(toPlotPoint(sample, n));
    } catch (const ComputationError& error) {
        // The caller stops at the failing point; those before it are drawn.
        requireNamesWhatFailed(error, t);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlotPoint& point = points[i];
        require(std::isfinite(point.x) && std::isfinite(point.y), "a point is finite");
        require(point.x == points.front().x, "the points of a sample share their x");
        require(point.colour == (i < 2 ? colours::envelope : colours::curve),
                "points are green, green, red");
    }
    if (points.size() == 3) {
        const float top = std::fmin(points[0].y, points[1].y);
        const float bottom = std::fmax(points[0].y, points[1].y);
        require(top <= points[2].y && points[2].y <= bottom,
                "the curve point lies between the envelope points");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> texts = splitFields(data, size, 5);
    const OscillationParameters parameters{texts[0], texts[1], texts[2], texts[3]};
    const double t = gridT(texts[4]);
    check(parameters, t, NumberFormat{","});
    check(parameters, t, NumberFormat{"."});
    return 0;
}

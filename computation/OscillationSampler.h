#pragma once

#include "CheckedMath.h"
#include "ComputationError.h"
#include "NumberCache.h"
#include "NumberFormat.h"

#include <cstdint>
#include <string>

// The current texts of the four parameter fields. Texts, not numbers: every sample
// parses them afresh, so an edit made while a curve is drawn affects what follows.
struct OscillationParameters {
    std::string q0; // maximum charge
    std::string b;  // damping coefficient
    std::string w;  // circular frequency, radians per unit of t
    std::string f0; // initial phase, radians
};

struct OscillationSample {
    double t = 0.0;
    double q = 0.0;        // q0 * exp(-b t) * cos(w t + f0)
    double envelope = 0.0; // -q0 * exp(-b t), the lower branch of the envelope
};

struct PlotColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // Packed as 0x00BBGGRR.
    constexpr std::uint32_t packed() const { return red | green << 8 | blue << 16; }
    friend constexpr bool operator==(const PlotColour&, const PlotColour&) = default;
};

// A point in twips of the main window's client area, y growing downwards.
struct PlotPoint {
    float x = 0.0f;
    float y = 0.0f;
    PlotColour colour;
};

// The sampling grid: t starts at firstT and grows by step (accumulated, never
// recomputed from a counter) while t <= lastT, which gives 2000 samples.
namespace grid {
inline constexpr double firstT = 0.00001;
inline constexpr double step = 0.002;
inline constexpr double lastT = 4.0;
} // namespace grid

// Where a sample lands: the origin (t = 0, q = 0) in twips and the twips per unit.
namespace geometry {
inline constexpr double originX = 4320.0;
inline constexpr double originY = 2040.0;
inline constexpr double scale = 1000.0;
} // namespace geometry

namespace colours {
inline constexpr PlotColour envelope{0, 255, 0};
inline constexpr PlotColour curve{255, 0, 0};
} // namespace colours

// The numbers of the four parameter texts as last read, and the format they were read
// under. A Plot keeps one for all its samples: each text is then read at every sample and
// parsed once per change of its content.
struct ParameterNumbers {
    std::string decimalSeparator;
    NumberCache q0;
    NumberCache b;
    NumberCache w;
    NumberCache f0;
};

// Reads the parameters and computes one sample, in a fixed order so that the first
// failing step is the one reported: b, then w and f0, then q0, then b and q0 again. A text
// that is not a number names its parameter field; failing arithmetic names the sample.
OscillationSample sampleAt(const OscillationParameters& parameters, double t,
                           const NumberFormat& format, ParameterNumbers& numbers);
// The same, parsing every text for this sample alone.
OscillationSample sampleAt(const OscillationParameters& parameters, double t,
                           const NumberFormat& format);

namespace detail {

// originY + scale * value, or originY - scale * value: twips grow downwards.
inline float screenY(double value, bool upwards, const FailureSubject& at) {
    double offset = checked::multiply(geometry::scale, value, at);
    if (upwards)
        offset = checked::negate(offset, at);
    return checked::narrowToFloat(checked::add(geometry::originY, offset, at), at);
}

} // namespace detail

// The three points of a sample, n = 1, 2, 3: the upper and the lower envelope point
// (green), then the curve point (red). Each coordinate is narrowed to single precision; a
// failure names the sample. Inline: called three times a sample, the calls share the work
// on t.
inline PlotPoint toPlotPoint(const OscillationSample& sample, int n) {
    const FailureSubject at = CurveSample{sample.t};
    const float x = checked::narrowToFloat(
        checked::add(geometry::originX, checked::multiply(geometry::scale, sample.t, at), at), at);
    switch (n) {
    case 1:
        return {x, detail::screenY(sample.envelope, false, at), colours::envelope};
    case 2:
        return {x, detail::screenY(sample.envelope, true, at), colours::envelope};
    case 3:
        // A positive charge is drawn above the t axis, the way the q axis points.
        return {x, detail::screenY(sample.q, true, at), colours::curve};
    }
    throw ComputationError(ComputationError::Kind::InvalidArgument, at);
}

#include "OscillationSampler.h"

#include "CheckedMath.h"
#include "ComputationError.h"
#include "NumberText.h"

namespace {

// exp(-b t) with b parsed from its text.
double decay(const OscillationParameters& parameters, double t, const NumberFormat& format) {
    const double b = parseNumber(parameters.b, format);
    return checked::exp(checked::multiply(checked::multiply(b, -1.0), t));
}

// originY + scale * value, or originY - scale * value: twips grow downwards.
float screenY(double value, bool upwards) {
    double offset = checked::multiply(geometry::scale, value);
    if (upwards)
        offset = checked::negate(offset);
    return checked::narrowToFloat(checked::add(geometry::originY, offset));
}

} // namespace

OscillationSample sampleAt(const OscillationParameters& parameters, double t,
                           const NumberFormat& format) {
    const double e = decay(parameters, t, format);

    const double w = parseNumber(parameters.w, format);
    const double f0 = parseNumber(parameters.f0, format);
    const double cosine = checked::cos(checked::add(checked::multiply(w, t), f0));

    const double q0 = parseNumber(parameters.q0, format);
    const double q = checked::multiply(checked::multiply(q0, e), cosine);

    const double eAgain = decay(parameters, t, format);
    const double q0Again = parseNumber(parameters.q0, format);
    const double envelope = checked::multiply(checked::negate(q0Again), eAgain);

    return {t, q, envelope};
}

PlotPoint toPlotPoint(const OscillationSample& sample, int n) {
    const float x = checked::narrowToFloat(
        checked::add(geometry::originX, checked::multiply(geometry::scale, sample.t)));
    switch (n) {
    case 1:
        return {x, screenY(sample.envelope, false), colours::envelope};
    case 2:
        return {x, screenY(sample.envelope, true), colours::envelope};
    case 3:
        // A positive charge is drawn above the t axis, the way the q axis points.
        return {x, screenY(sample.q, true), colours::curve};
    }
    throw ComputationError(ComputationError::Kind::InvalidArgument);
}

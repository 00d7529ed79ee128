#include "OscillationSampler.h"

#include "CheckedMath.h"
#include "ComputationError.h"
#include "NumberText.h"

namespace {

// exp(-b t) with b parsed from its text.
double decay(const OscillationParameters& parameters, double t, const NumberFormat& format) {
    const CurveSample at{t};
    const double b = parseNumber(parameters.b, format, ParameterField::B);
    return checked::exp(checked::multiply(checked::multiply(b, -1.0, at), t, at), at);
}

// originY + scale * value, or originY - scale * value: twips grow downwards.
float screenY(double value, bool upwards, CurveSample at) {
    double offset = checked::multiply(geometry::scale, value, at);
    if (upwards)
        offset = checked::negate(offset, at);
    return checked::narrowToFloat(checked::add(geometry::originY, offset, at), at);
}

} // namespace

OscillationSample sampleAt(const OscillationParameters& parameters, double t,
                           const NumberFormat& format) {
    const CurveSample at{t};
    const double e = decay(parameters, t, format);

    const double w = parseNumber(parameters.w, format, ParameterField::W);
    const double f0 = parseNumber(parameters.f0, format, ParameterField::F0);
    const double cosine = checked::cos(checked::add(checked::multiply(w, t, at), f0, at), at);

    const double q0 = parseNumber(parameters.q0, format, ParameterField::Q0);
    const double q = checked::multiply(checked::multiply(q0, e, at), cosine, at);

    const double eAgain = decay(parameters, t, format);
    const double q0Again = parseNumber(parameters.q0, format, ParameterField::Q0);
    const double envelope = checked::multiply(checked::negate(q0Again, at), eAgain, at);

    return {t, q, envelope};
}

PlotPoint toPlotPoint(const OscillationSample& sample, int n) {
    const CurveSample at{sample.t};
    const float x = checked::narrowToFloat(
        checked::add(geometry::originX, checked::multiply(geometry::scale, sample.t, at), at), at);
    switch (n) {
    case 1:
        return {x, screenY(sample.envelope, false, at), colours::envelope};
    case 2:
        return {x, screenY(sample.envelope, true, at), colours::envelope};
    case 3:
        // A positive charge is drawn above the t axis, the way the q axis points.
        return {x, screenY(sample.q, true, at), colours::curve};
    }
    throw ComputationError(ComputationError::Kind::InvalidArgument, at);
}

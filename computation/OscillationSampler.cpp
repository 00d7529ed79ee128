#include "OscillationSampler.h"

#include "CheckedMath.h"
#include "ComputationError.h"

namespace {

// exp(-b t).
double decay(double b, double t, const FailureSubject& at) {
    return checked::exp(checked::multiply(checked::multiply(b, -1.0, at), t, at), at);
}

// New numbers for another decimal separator; kept out of the samples' path.
[[gnu::cold]] void startOver(ParameterNumbers& numbers, const NumberFormat& format) {
    numbers = ParameterNumbers{};
    numbers.decimalSeparator = format.decimalSeparator;
}

} // namespace

OscillationSample sampleAt(const OscillationParameters& parameters, double t,
                           const NumberFormat& format, ParameterNumbers& numbers) {
    // The subject is made once: every checked step of the sample names it.
    const FailureSubject at = CurveSample{t};
    if (!sameShortText(numbers.decimalSeparator, format.decimalSeparator))
        startOver(numbers, format);
    const double b = numbers.b.read(parameters.b, format, ParameterField::B);
    const double e = decay(b, t, at);

    const double w = numbers.w.read(parameters.w, format, ParameterField::W);
    const double f0 = numbers.f0.read(parameters.f0, format, ParameterField::F0);
    const double cosine = checked::cos(checked::add(checked::multiply(w, t, at), f0, at), at);

    const double q0 = numbers.q0.read(parameters.q0, format, ParameterField::Q0);
    const double q = checked::multiply(checked::multiply(q0, e, at), cosine, at);

    // b and q0 again, for the envelope: within one sample their texts are the ones just
    // read, and so are their numbers. Only the decay is computed anew, which cannot fail
    // where it passed above.
    const double eAgain = decay(b, t, at);
    const double envelope = checked::multiply(checked::negate(q0, at), eAgain, at);

    return {t, q, envelope};
}

OscillationSample sampleAt(const OscillationParameters& parameters, double t,
                           const NumberFormat& format) {
    ParameterNumbers numbers;
    return sampleAt(parameters, t, format, numbers);
}

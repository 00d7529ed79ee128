/*
 * Runs the calculation through the field texts: each step parses its inputs, computes with the
 * checked operations and writes a rounded text, which later steps parse in turn.
 */
#include "MeasurementCalculator.h"

#include "CheckedMath.h"
#include "NumberText.h"

namespace {

using F = MeasurementField;
using Step = CalculationStep;

// Passing the field as the subject lets a parse failure name it.
double read(const MeasurementFields& fields, F field, const NumberFormat& format) {
    return parseNumber(fields.text(field), format, field);
}

void write(MeasurementFields& fields, F field, double value, const NumberFormat& format) {
    fields.setText(field, formatNumber(value, format));
}

} // namespace

void calculateMeasurements(MeasurementFields& fields, const NumberFormat& format) {
    const double k = read(fields, F::K, format);
    const double x = read(fields, F::X, format);
    write(fields, F::Tt, checked::multiply(x, k, Step::Period), format);

    const double a = read(fields, F::A, format);
    const double at = read(fields, F::At, format);
    write(fields, F::L, checked::ln(checked::divide(a, at, Step::Decrement), Step::Decrement),
          format);

    // From here on T and lambda are the texts just written, rounded to 15 digits.
    const double lambda = read(fields, F::L, format);
    const double period = read(fields, F::Tt, format);
    write(fields, F::Betta, checked::divide(lambda, period, Step::Damping), format);

    constexpr Step c = Step::Capacitance;
    const double lambdaAgain = read(fields, F::L, format);
    const double periodAgain = read(fields, F::Tt, format);
    const double inductance = read(fields, F::Ind, format);
    // Beta is divided out again rather than read from its text, so a failure here names the
    // capacitance step.
    const double betaSquared = checked::power(checked::divide(lambdaAgain, periodAgain, c), 2.0, c);
    const double omegaSquared = checked::power(checked::divide(twoPi, periodAgain, c), 2.0, c);
    const double sum = checked::add(omegaSquared, betaSquared, c);
    const double product = checked::multiply(inductance, sum, c);
    // The power -1 gives the reciprocal: L = 1, T = 2 and lambda = 0 make the product about 9.8696
    // and C about 0.1013.
    write(fields, F::C, checked::power(product, -1.0, c), format);
}

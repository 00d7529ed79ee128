#include "MeasurementCalculator.h"

#include "CheckedMath.h"
#include "NumberText.h"

namespace {

using F = MeasurementField;

double read(const MeasurementFields& fields, F field, const NumberFormat& format) {
    return parseNumber(fields.text(field), format);
}

void write(MeasurementFields& fields, F field, double value, const NumberFormat& format) {
    fields.setText(field, formatNumber(value, format));
}

} // namespace

void calculateMeasurements(MeasurementFields& fields, const NumberFormat& format) {
    const double k = read(fields, F::K, format);
    const double x = read(fields, F::X, format);
    write(fields, F::Tt, checked::multiply(x, k), format);

    const double a = read(fields, F::A, format);
    const double at = read(fields, F::At, format);
    write(fields, F::L, checked::ln(checked::divide(a, at)), format);

    // From here on T and lambda are the texts just written, rounded to 15 digits.
    const double lambda = read(fields, F::L, format);
    const double period = read(fields, F::Tt, format);
    write(fields, F::Betta, checked::divide(lambda, period), format);

    const double lambdaAgain = read(fields, F::L, format);
    const double periodAgain = read(fields, F::Tt, format);
    const double inductance = read(fields, F::Ind, format);
    const double betaSquared = checked::power(checked::divide(lambdaAgain, periodAgain), 2.0);
    const double omegaSquared = checked::power(checked::divide(twoPi, periodAgain), 2.0);
    const double sum = checked::add(omegaSquared, betaSquared);
    const double product = checked::multiply(inductance, sum);
    write(fields, F::C, checked::power(product, -1.0), format);
}

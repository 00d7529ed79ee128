#include "CheckedMath.h"

#include "ComputationError.h"

#include <cmath>
#include <limits>

namespace checked {
namespace {

using Kind = ComputationError::Kind;

// Arguments come from parsed texts and earlier checked steps, so they are finite;
// the check keeps a non-finite value from ever travelling on unnoticed.
double argument(double a) {
    if (std::isnan(a))
        throw ComputationError(Kind::InvalidArgument);
    if (std::isinf(a))
        throw ComputationError(Kind::Overflow);
    return a;
}

double result(double r) {
    if (std::isinf(r))
        throw ComputationError(Kind::Overflow);
    if (std::isnan(r))
        throw ComputationError(Kind::InvalidArgument);
    return r;
}

} // namespace

double multiply(double a, double b) {
    return result(argument(a) * argument(b));
}

double divide(double a, double b) {
    argument(a);
    if (argument(b) == 0.0)
        throw ComputationError(Kind::DivisionByZero); // 0 / 0 reports the same kind
    return result(a / b);
}

double add(double a, double b) {
    return result(argument(a) + argument(b));
}

double negate(double a) {
    return -argument(a);
}

double exp(double a) {
    return result(std::exp(argument(a)));
}

double ln(double a) {
    if (argument(a) <= 0.0)
        throw ComputationError(Kind::InvalidArgument);
    return result(std::log(a));
}

double cos(double a) {
    return result(std::cos(argument(a)));
}

double power(double base, double exponent) {
    argument(base);
    argument(exponent);
    if (base == 0.0 && exponent < 0.0)
        throw ComputationError(Kind::DivisionByZero); // a reciprocal of zero
    return result(std::pow(base, exponent));
}

float narrowToFloat(double a) {
    // From half a unit in the last place above the largest float on, the value would
    // round to infinity; the test comes first so that no out-of-range conversion happens.
    constexpr double roundsToInfinity = double(std::numeric_limits<float>::max()) + 0x1p103;
    if (std::fabs(argument(a)) >= roundsToInfinity)
        throw ComputationError(Kind::Overflow);
    return static_cast<float>(a);
}

} // namespace checked

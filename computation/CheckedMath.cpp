#include "CheckedMath.h"

#include "ComputationError.h"

#include <cmath>
#include <limits>

namespace checked {
namespace {

using Kind = ComputationError::Kind;

// Arguments come from parsed texts and earlier checked steps, so they are finite;
// the check keeps a non-finite value from ever travelling on unnoticed.
double argument(double a, FailureSubject subject) {
    if (std::isnan(a))
        throw ComputationError(Kind::InvalidArgument, subject);
    if (std::isinf(a))
        throw ComputationError(Kind::Overflow, subject);
    return a;
}

double result(double r, FailureSubject subject) {
    if (std::isinf(r))
        throw ComputationError(Kind::Overflow, subject);
    if (std::isnan(r))
        throw ComputationError(Kind::InvalidArgument, subject);
    return r;
}

} // namespace

double multiply(double a, double b, FailureSubject subject) {
    return result(argument(a, subject) * argument(b, subject), subject);
}

double divide(double a, double b, FailureSubject subject) {
    argument(a, subject);
    if (argument(b, subject) == 0.0)
        throw ComputationError(Kind::DivisionByZero, subject); // 0 / 0 reports the same kind
    return result(a / b, subject);
}

double add(double a, double b, FailureSubject subject) {
    return result(argument(a, subject) + argument(b, subject), subject);
}

double negate(double a, FailureSubject subject) {
    return -argument(a, subject);
}

double exp(double a, FailureSubject subject) {
    return result(std::exp(argument(a, subject)), subject);
}

double ln(double a, FailureSubject subject) {
    if (argument(a, subject) <= 0.0)
        throw ComputationError(Kind::InvalidArgument, subject);
    return result(std::log(a), subject);
}

double cos(double a, FailureSubject subject) {
    return result(std::cos(argument(a, subject)), subject);
}

double power(double base, double exponent, FailureSubject subject) {
    argument(base, subject);
    argument(exponent, subject);
    if (base == 0.0 && exponent < 0.0)
        throw ComputationError(Kind::DivisionByZero, subject); // a reciprocal of zero
    return result(std::pow(base, exponent), subject);
}

float narrowToFloat(double a, FailureSubject subject) {
    // From half a unit in the last place above the largest float on, the value would
    // round to infinity; the test comes first so that no out-of-range conversion happens.
    constexpr double roundsToInfinity = double(std::numeric_limits<float>::max()) + 0x1p103;
    if (std::fabs(argument(a, subject)) >= roundsToInfinity)
        throw ComputationError(Kind::Overflow, subject);
    return static_cast<float>(a);
}

} // namespace checked

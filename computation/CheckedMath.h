#pragma once

#include "ComputationError.h"
#include "FailureSubject.h"

#include <cmath>
#include <limits>

// Arithmetic whose every step is checked: a result or an argument that is infinite,
// undefined or outside a function's domain raises ComputationError instead of being
// passed on. Underflow to zero or to a denormal and inexact rounding are not failures.
// The failure names `subject`, the step that the operation is part of.
//
// The steps are inline: a Plot takes a few dozen of them per sample, and a check that
// passes then costs a comparison or two; raising the failure stays out of line.
namespace checked {

namespace detail {

using Kind = ComputationError::Kind;

[[noreturn]] void fail(Kind kind, const FailureSubject& subject);

// Arguments come from parsed texts and earlier checked steps, so they are finite;
// the check keeps a non-finite value from ever travelling on unnoticed.
inline double argument(double a, const FailureSubject& subject) {
    if (std::isnan(a))
        fail(Kind::InvalidArgument, subject);
    if (std::isinf(a))
        fail(Kind::Overflow, subject);
    return a;
}

inline double result(double r, const FailureSubject& subject) {
    if (std::isinf(r))
        fail(Kind::Overflow, subject);
    if (std::isnan(r))
        fail(Kind::InvalidArgument, subject);
    return r;
}

// Raise what the checks of the arguments, then of the result r, find first.
[[noreturn]] void failUnary(double a, double r, const FailureSubject& subject);
[[noreturn]] void failBinary(double a, double b, double r, const FailureSubject& subject);

} // namespace detail

// A finite sum or product has finite operands: one test of the result passes them all.
inline double multiply(double a, double b, const FailureSubject& subject = {}) {
    const double r = a * b;
    if (!std::isfinite(r))
        detail::failBinary(a, b, r, subject);
    return r;
}

inline double divide(double a, double b, const FailureSubject& subject = {}) {
    detail::argument(a, subject);
    if (detail::argument(b, subject) == 0.0) // 0 / 0 reports the same kind
        detail::fail(detail::Kind::DivisionByZero, subject);
    return detail::result(a / b, subject);
}

inline double add(double a, double b, const FailureSubject& subject = {}) {
    const double r = a + b;
    if (!std::isfinite(r))
        detail::failBinary(a, b, r, subject);
    return r;
}

inline double negate(double a, const FailureSubject& subject = {}) {
    return -detail::argument(a, subject);
}

inline double exp(double a, const FailureSubject& subject = {}) {
    const double r = std::exp(a);
    if (!std::isfinite(a) || !std::isfinite(r)) // exp(-inf) is a finite 0
        detail::failUnary(a, r, subject);
    return r;
}

inline double ln(double a, const FailureSubject& subject = {}) {
    if (detail::argument(a, subject) <= 0.0)
        detail::fail(detail::Kind::InvalidArgument, subject);
    return detail::result(std::log(a), subject);
}

inline double cos(double a, const FailureSubject& subject = {}) {
    const double r = std::cos(a);
    // The cosine of an infinite or undefined argument is undefined.
    if (!std::isfinite(r))
        detail::failUnary(a, r, subject);
    return r;
}

inline double power(double base, double exponent, const FailureSubject& subject = {}) {
    detail::argument(base, subject);
    detail::argument(exponent, subject);
    if (base == 0.0 && exponent < 0.0) // a reciprocal of zero
        detail::fail(detail::Kind::DivisionByZero, subject);
    return detail::result(std::pow(base, exponent), subject);
}

inline float narrowToFloat(double a, const FailureSubject& subject = {}) {
    // From half a unit in the last place above the largest float on, the value would
    // round to infinity; the test comes first so that no out-of-range conversion happens.
    // An undefined value fails the test as well, and goes on to its own check.
    constexpr double roundsToInfinity = double(std::numeric_limits<float>::max()) + 0x1p103;
    if (!(std::fabs(a) < roundsToInfinity)) {
        detail::argument(a, subject);
        detail::fail(detail::Kind::Overflow, subject);
    }
    return static_cast<float>(a);
}

} // namespace checked

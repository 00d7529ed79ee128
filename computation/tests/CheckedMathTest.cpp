/*
 * Exercises the checked:: arithmetic wrappers: ordinary results must come back exactly, underflow
 * must pass as zero or a denormal, and a result or argument that is not finite must raise
 * ComputationError. Failures go through EXPECT_FAILS_WITH, which compares the kind alone and not
 * the subject. The tests share only constants, so they can run in any order.
 */
#include "CheckedMath.h"
#include "ErrorMatchers.h"

#include <cmath>
#include <limits>

namespace {

using Kind = ComputationError::Kind;
constexpr double maxDouble = std::numeric_limits<double>::max();
constexpr double inf = std::numeric_limits<double>::infinity();
const double quietNan = std::nan("");

// Operands and results here are exact in binary, or exact by definition as exp(0) is, so EXPECT_EQ
// needs no tolerance.
TEST(CheckedMath, FiniteResultsPassUnchanged) {
    EXPECT_EQ(checked::multiply(2.0, 3.0), 6.0);
    EXPECT_EQ(checked::divide(1.0, 4.0), 0.25);
    EXPECT_EQ(checked::add(-1.5, 0.5), -1.0);
    EXPECT_EQ(checked::negate(2.0), -2.0);
    EXPECT_EQ(checked::exp(0.0), 1.0);
    EXPECT_EQ(checked::ln(1.0), 0.0);
    EXPECT_EQ(checked::cos(0.0), 1.0);
    EXPECT_EQ(checked::power(3.0, 2.0), 9.0);
    EXPECT_EQ(checked::power(4.0, -1.0), 0.25);
    EXPECT_EQ(checked::narrowToFloat(1.5), 1.5f);
}

TEST(CheckedMath, UnderflowAndRoundingAreNotFailures) {
    // The true product 1e-400 lies below the smallest denormal, about 4.9e-324, and rounds to
    // zero.
    EXPECT_EQ(checked::multiply(1e-200, 1e-200), 0.0);
    EXPECT_GT(checked::divide(1e-300, 1e10), 0.0); // a denormal
    EXPECT_EQ(checked::exp(-1e6), 0.0);
    EXPECT_EQ(checked::narrowToFloat(1e-60), 0.0f);
    EXPECT_EQ(checked::narrowToFloat(0.1), 0.1f);
}

TEST(CheckedMath, EachStepReportsItsFailure) {
    EXPECT_FAILS_WITH(checked::multiply(maxDouble, 2.0), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::add(maxDouble, maxDouble), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::divide(1.0, 0.0), Kind::DivisionByZero);
    // Negative zero compares equal to zero, so it counts as a zero divisor too.
    EXPECT_FAILS_WITH(checked::divide(-1.0, -0.0), Kind::DivisionByZero);
    // IEEE division gives NaN here, yet the zero divisor decides the kind, not InvalidArgument.
    EXPECT_FAILS_WITH(checked::divide(0.0, 0.0), Kind::DivisionByZero);
    EXPECT_FAILS_WITH(checked::divide(maxDouble, 0.5), Kind::Overflow);
    // The logarithm of the largest double is about 709.78, so 710 is just past the limit.
    EXPECT_FAILS_WITH(checked::exp(710.0), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::ln(0.0), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(checked::ln(-0.0), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(checked::ln(-2.0), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(checked::power(0.0, -1.0), Kind::DivisionByZero);
    EXPECT_FAILS_WITH(checked::power(1e200, 2.0), Kind::Overflow);
    // The base is tiny but not zero: the result 1e320 exceeds the range, hence Overflow and not
    // DivisionByZero as for a zero base.
    EXPECT_FAILS_WITH(checked::power(1e-320, -1.0), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::power(-2.0, 0.5), Kind::InvalidArgument);
}

TEST(CheckedMath, NarrowingFailsExactlyWhereFloatRoundsToInfinity) {
    const double maxFloat = std::numeric_limits<float>::max();
    EXPECT_EQ(checked::narrowToFloat(maxFloat), std::numeric_limits<float>::max());
    EXPECT_EQ(checked::narrowToFloat(-maxFloat), -std::numeric_limits<float>::max());
    // Just under half an ulp above the largest float still rounds down to it.
    EXPECT_EQ(checked::narrowToFloat(std::nextafter(maxFloat + 0x1p103, 0.0)),
              std::numeric_limits<float>::max());
    // The largest float is 2^128 - 2^104, so this sum is the exact tie 2^128 - 2^103, which rounds
    // to even and thus to infinity.
    EXPECT_FAILS_WITH(checked::narrowToFloat(maxFloat + 0x1p103), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::narrowToFloat(-1e39), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::narrowToFloat(maxDouble), Kind::Overflow);
}

// The argument decides the kind, infinity giving Overflow and NaN InvalidArgument, even where
// plain arithmetic would return a finite value, such as 0 for exp(-inf).
TEST(CheckedMath, NonFiniteArgumentsAreNeverPassedOn) {
    EXPECT_FAILS_WITH(checked::multiply(inf, 0.0), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::add(quietNan, 1.0), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(checked::negate(-inf), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::divide(inf, 2.0), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::exp(-inf), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::ln(quietNan), Kind::InvalidArgument);
    EXPECT_FAILS_WITH(checked::cos(inf), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::power(inf, -1.0), Kind::Overflow);
    EXPECT_FAILS_WITH(checked::narrowToFloat(quietNan), Kind::InvalidArgument);
}

} // namespace

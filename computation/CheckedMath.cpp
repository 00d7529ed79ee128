#include "CheckedMath.h"

namespace checked::detail {

void fail(Kind kind, const FailureSubject& subject) {
    throw ComputationError(kind, subject);
}

void failUnary(double a, double r, const FailureSubject& subject) {
    argument(a, subject);
    result(r, subject);
    fail(Kind::InvalidArgument, subject); // not reached: a or r is not finite
}

void failBinary(double a, double b, double r, const FailureSubject& subject) {
    argument(a, subject);
    argument(b, subject);
    result(r, subject);
    fail(Kind::InvalidArgument, subject); // not reached: r is not finite
}

} // namespace checked::detail

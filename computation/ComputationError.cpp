/*
 * Maps each failure kind to a string literal, so what() allocates nothing.
 */
#include "ComputationError.h"

const char* ComputationError::what() const noexcept {
    switch (kind_) {
    case Kind::NotANumber:
        return "not a number";
    case Kind::DivisionByZero:
        return "division by zero";
    case Kind::Overflow:
        return "overflow";
    case Kind::InvalidArgument:
        return "invalid argument";
    }
    // Reached only if kind_ holds none of the enumerators.
    return "computation error";
}

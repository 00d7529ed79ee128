#pragma once

#include "FailureSubject.h"

#include <exception>

// The one failure of the program's conversions and arithmetic. It is raised by the
// computation and caught only where a user's event enters a command. Besides its kind it
// names what failed, so that the window can point the user to the field to mend.
class ComputationError : public std::exception {
public:
    enum class Kind {
        NotANumber,     // a text that is not a number (the empty text included)
        DivisionByZero, // a division by zero, or the power -1 of zero
        Overflow,       // a result beyond the double range, or beyond float when narrowed
        InvalidArgument // a function outside its domain, such as the logarithm of zero
    };

    explicit ComputationError(Kind kind, FailureSubject subject = {}) noexcept
        : kind_(kind), subject_(subject) {}

    Kind kind() const noexcept { return kind_; }
    const FailureSubject& subject() const noexcept { return subject_; }
    const char* what() const noexcept override;

private:
    Kind kind_;
    FailureSubject subject_;
};

#pragma once

#include "FailureSubject.h"

// Arithmetic whose every step is checked: a result or an argument that is infinite,
// undefined or outside a function's domain raises ComputationError instead of being
// passed on. Underflow to zero or to a denormal and inexact rounding are not failures.
// The failure names `subject`, the step that the operation is part of.
namespace checked {

double multiply(double a, double b, FailureSubject subject = {});
double divide(double a, double b, FailureSubject subject = {});
double add(double a, double b, FailureSubject subject = {});
double negate(double a, FailureSubject subject = {});
double exp(double a, FailureSubject subject = {});
double ln(double a, FailureSubject subject = {});
double cos(double a, FailureSubject subject = {});
double power(double base, double exponent, FailureSubject subject = {});
float narrowToFloat(double a, FailureSubject subject = {});

} // namespace checked

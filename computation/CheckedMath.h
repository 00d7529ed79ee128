#pragma once

// Arithmetic whose every step is checked: a result or an argument that is infinite,
// undefined or outside a function's domain raises ComputationError instead of being
// passed on. Underflow to zero or to a denormal and inexact rounding are not failures.
namespace checked {

double multiply(double a, double b);
double divide(double a, double b);
double add(double a, double b);
double negate(double a);
double exp(double a);
double ln(double a);
double cos(double a);
double power(double base, double exponent);
float narrowToFloat(double a);

} // namespace checked

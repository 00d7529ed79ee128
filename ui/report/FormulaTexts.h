#pragma once

#include "FailureSubject.h"
#include "NumberFormat.h"

#include <QString>

#include <array>
#include <optional>
#include <string>

// Where the numbers of the window come from, as a student writes it in a lab report: the
// formula of each result and what each parameter of the curve does.
namespace formulaTexts {

// The texts one Calculate read from each field or wrote into it, indexed by
// MeasurementField; empty for a field it did not reach.
using CalculationTexts = std::array<std::optional<std::string>, 9>;

// A result's formula as the calculator computes it, e.g. "λ = ln(A(t) / A(t+T))". When
// `texts` hold the result of that step, the values put into it follow as the calculator
// read them, then the result written, rounded to three significant digits:
// "λ = ln(A(t) / A(t+T)) = ln(4 / 10) = −0,916". Numbers carry the locale's decimal mark
// and a true minus sign; a signed value right after an operator stands in parentheses.
QString formula(CalculationStep step, const NumberFormat& format,
                const CalculationTexts& texts = {});

// What a parameter does in q(t) = q0·e^(−b·t)·cos(w·t + f0): that formula, then a line on
// the parameter.
QString parameterMeaning(ParameterField field);

} // namespace formulaTexts

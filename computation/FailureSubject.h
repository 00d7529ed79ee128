#pragma once

#include "MeasurementFields.h"

#include <variant>

// The four parameter fields of the plot.
enum class ParameterField { Q0, B, W, F0 };

// The four steps of the calculation, named by the quantity each computes.
enum class CalculationStep { Period, Decrement, Damping, Capacitance };

// A sample of the curve, at its t.
struct CurveSample {
    double t = 0.0;
    friend bool operator==(const CurveSample&, const CurveSample&) = default;
};

// What a failure is about: the field whose text was read, or the step being computed;
// nothing where the computation does not say.
using FailureSubject =
    std::variant<std::monostate, MeasurementField, ParameterField, CalculationStep, CurveSample>;

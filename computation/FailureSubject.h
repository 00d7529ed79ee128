#pragma once

#include "MeasurementFields.h"

#include <cstddef>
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

// A text of the journal of measurements: the column of its quantity and the running number
// of its row, counted from 1 as the journal shows it.
struct JournalCell {
    MeasurementField quantity = MeasurementField::X;
    std::size_t row = 1;
    friend bool operator==(const JournalCell&, const JournalCell&) = default;
};

// The statistics of a quantity's column of the journal as a whole.
struct JournalColumn {
    MeasurementField quantity = MeasurementField::X;
    friend bool operator==(const JournalColumn&, const JournalColumn&) = default;
};

// What a failure is about: the field whose text was read, the step being computed, the
// journal's text or column; nothing where the computation does not say.
using FailureSubject = std::variant<std::monostate, MeasurementField, ParameterField,
                                    CalculationStep, CurveSample, JournalCell, JournalColumn>;

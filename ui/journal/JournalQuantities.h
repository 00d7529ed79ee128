#pragma once

#include "MeasurementFields.h"

#include <QString>

#include <array>

// The quantities of the journal's columns, in the order of the calculation frame: the five
// measured inputs, then the four results.
namespace journalQuantities {

inline constexpr std::array<MeasurementField, 9> columns{
    MeasurementField::Ind, MeasurementField::X,     MeasurementField::K,
    MeasurementField::A,   MeasurementField::At,    MeasurementField::Tt,
    MeasurementField::L,   MeasurementField::Betta, MeasurementField::C};

// The quantity's symbol as a report writes it: "L", "x", "k", "A(t)", "A(t+T)", "T", "λ",
// "β", "C".
QString symbol(MeasurementField quantity);

} // namespace journalQuantities

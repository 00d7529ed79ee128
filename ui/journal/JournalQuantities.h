#pragma once

#include "JournalColumns.h"
#include "MeasurementFields.h"

#include <QString>

// The quantities of the journal's columns, in the order of the calculation frame: the five
// measured inputs, then the four results.
namespace journalQuantities {

inline constexpr const auto& columns = journalColumns;

// The quantity's symbol as a report writes it: "L", "x", "k", "A(t)", "A(t+T)", "T", "λ",
// "β", "C".
QString symbol(MeasurementField quantity);

} // namespace journalQuantities

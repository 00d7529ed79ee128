#pragma once

#include "MeasurementFields.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The quantities of the journal's columns, in the order of the calculation frame: the five
// measured inputs, then the four results.
inline constexpr std::array<MeasurementField, 9> journalColumns{
    MeasurementField::Ind, MeasurementField::X,     MeasurementField::K,
    MeasurementField::A,   MeasurementField::At,    MeasurementField::Tt,
    MeasurementField::L,   MeasurementField::Betta, MeasurementField::C};

// The quantity's symbol as a report writes it, in UTF-8: "L", "x", "k", "A(t)", "A(t+T)",
// "T", "λ", "β", "C".
std::string_view journalSymbol(MeasurementField quantity);

// The nine texts of one row of the journal, indexed by MeasurementField.
using JournalTexts = std::array<std::string, 9>;

inline const std::string& textOf(const JournalTexts& texts, MeasurementField quantity) {
    return texts[static_cast<std::size_t>(quantity)];
}
inline std::string& textOf(JournalTexts& texts, MeasurementField quantity) {
    return texts[static_cast<std::size_t>(quantity)];
}

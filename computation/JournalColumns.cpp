/*
 * Maps each quantity to a fixed UTF-8 symbol, the text that the CSV reader compares header cells
 * with.
 */
#include "JournalColumns.h"

std::string_view journalSymbol(MeasurementField quantity) {
    switch (quantity) {
    case MeasurementField::X:
        return "x";
    case MeasurementField::K:
        return "k";
    case MeasurementField::A:
        return "A(t)";
    case MeasurementField::At:
        return "A(t+T)";
    case MeasurementField::Ind:
        return "L";
    case MeasurementField::Tt:
        return "T";
    case MeasurementField::L:
        return "λ";
    case MeasurementField::Betta:
        return "β";
    case MeasurementField::C:
        return "C";
    }
    // Reached just by a value outside the enumeration.
    return {};
}

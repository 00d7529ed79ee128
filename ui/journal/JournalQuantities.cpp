/*
 * Converts a quantity's UTF-8 symbol to a QString, passing the length because a string_view need
 * not end in a null.
 */
#include "JournalQuantities.h"

namespace journalQuantities {

QString symbol(MeasurementField quantity) {
    const std::string_view text = journalSymbol(quantity);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace journalQuantities

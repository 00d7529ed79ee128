#pragma once

#include "JournalColumns.h"
#include "MeasurementFields.h"

#include <QString>

#include <array>

// One successful Calculate: the texts of the nine fields of the calculation frame as they
// showed them, the five inputs and the four results.
struct JournalRow {
    std::array<QString, 9> texts; // indexed by MeasurementField

    const QString& text(MeasurementField field) const {
        return texts[static_cast<std::size_t>(field)];
    }

    static JournalRow of(const MeasurementFields& fields);
    // As files keep a row: its texts in UTF-8.
    static JournalRow of(const JournalTexts& texts);
    JournalTexts utf8() const;

    friend bool operator==(const JournalRow&, const JournalRow&) = default;
};

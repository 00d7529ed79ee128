#include "JournalRow.h"

#include "JournalQuantities.h"

JournalRow JournalRow::of(const MeasurementFields& fields) {
    JournalRow row;
    for (MeasurementField field : journalQuantities::columns)
        row.texts[static_cast<std::size_t>(field)] = QString::fromStdString(fields.text(field));
    return row;
}

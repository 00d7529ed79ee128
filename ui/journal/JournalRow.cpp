/*
 * Converts a row between the frame's fields, the QString texts shown and the UTF-8 texts of files.
 */
#include "JournalRow.h"

#include "JournalQuantities.h"

JournalRow JournalRow::of(const MeasurementFields& fields) {
    JournalRow row;
    // The enumerator's value is the index, so it must stay within the nine texts.
    for (MeasurementField field : journalQuantities::columns)
        row.texts[static_cast<std::size_t>(field)] = QString::fromStdString(fields.text(field));
    return row;
}

JournalRow JournalRow::of(const JournalTexts& texts) {
    JournalRow row;
    // Copied by position: both arrays must keep the same order of fields.
    for (std::size_t i = 0; i < texts.size(); ++i)
        row.texts[i] = QString::fromStdString(texts[i]);
    return row;
}

JournalTexts JournalRow::utf8() const {
    JournalTexts utf8;
    for (std::size_t i = 0; i < texts.size(); ++i)
        utf8[i] = texts[i].toStdString();
    return utf8;
}

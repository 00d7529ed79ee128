/*
 * Builds the tables of a report from the journal's rows, taking the cells as stored texts and the
 * statistics as computed anew for the given confidence.
 */
#include "JournalReport.h"

#include "JournalQuantities.h"
#include "StatisticsTable.h"

namespace journalReport {

reportTable::Table rowsTable(const QList<JournalRow>& rows) {
    reportTable::Table table;
    table.header << "№";
    for (MeasurementField quantity : journalQuantities::columns)
        table.header << journalQuantities::symbol(quantity);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The number comes from the position, not from the row, so the numbers run without gaps
        // after a deletion.
        QStringList cells{QString::number(i + 1)};
        for (MeasurementField quantity : journalQuantities::columns)
            cells << rows[i].text(quantity);
        table.rows << cells;
    }
    return table;
}

QList<reportTable::Table> tables(const QList<JournalRow>& rows, Confidence confidence,
                                 const NumberFormat& format) {
    return {rowsTable(rows), StatisticsTable(rows, confidence, format).table()};
}

} // namespace journalReport

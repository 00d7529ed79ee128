#pragma once

#include "JournalRow.h"
#include "NumberFormat.h"
#include "ReportTable.h"
#include "Statistics.h"

#include <QList>

// The journal as a lab report takes it, for the copy and the CSV file alike.
namespace journalReport {

// The rows: a header of "№" and the quantities' symbols, then each row with its number and
// its nine texts as they were shown.
reportTable::Table rowsTable(const QList<JournalRow>& rows);

// The rows, then their statistics at the confidence P.
QList<reportTable::Table> tables(const QList<JournalRow>& rows, Confidence confidence,
                                 const NumberFormat& format);

} // namespace journalReport

#pragma once

#include "JournalRow.h"
#include "NumberFormat.h"
#include "ReportTable.h"
#include "Statistics.h"

#include <QList>
#include <QStringList>

// The statistics of the journal's columns as the window and the report show them: one row
// a quantity, in the order of the columns, with n, the mean, s, s/√n, Student's
// coefficient, Δ, Δ/|x̄| in per cent and the result line. The figures have four significant
// digits and the locale's separator; what a series too short has not is "—". A column
// whose statistics fail (a text that is not a number, a sum beyond the range) shows none
// of them, and its failure is told in words naming the row and the quantity.
class StatisticsTable {
public:
    StatisticsTable(const QList<JournalRow>& rows, Confidence confidence,
                    const NumberFormat& format);

    const reportTable::Table& table() const { return table_; }
    const QStringList& failures() const { return failures_; }

private:
    reportTable::Table table_;
    QStringList failures_;
};

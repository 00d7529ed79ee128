#pragma once

#include "Grubbs.h"
#include "JournalRow.h"
#include "NumberFormat.h"
#include "ReportTable.h"
#include "Statistics.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

// The statistics of the journal's columns as the window and the report show them: one row
// a quantity, in the order of the columns, with n, the mean, s, s/√n, Student's
// coefficient, Δ, Δ/|x̄| in per cent and the result line. The figures have four significant
// digits and the locale's separator; what a series too short has not is "—". A column
// whose statistics fail (a text that is not a number, a sum beyond the range) shows none
// of them, and its failure is told in words naming the row and the quantity. A series of
// three values or more is checked for a gross error by Grubbs' test at the same P.
class StatisticsTable {
public:
    // One quantity's series as its statistics read it.
    struct Column {
        MeasurementField quantity = MeasurementField::Tt;
        QString symbol;             // as the table's first column writes it
        std::vector<double> values; // one a row; none when its statistics fail
        std::optional<SeriesStatistics> statistics;
        std::optional<GrubbsSuspect> suspect; // its index is the row's position
        QString summary = "—"; // the result line, or what failed; "—" for a short series
        // The suspect as written in its row, "T = 9,1"; empty when none is suspected.
        QString suspectText;
    };

    StatisticsTable(const QList<JournalRow>& rows, Confidence confidence,
                    const NumberFormat& format);

    const reportTable::Table& table() const { return table_; }
    const QStringList& failures() const { return failures_; }
    // In the order of the table's rows.
    const QList<Column>& columns() const { return columns_; }
    // What the statistics say of the quantity's gross error: "Возможный промах: строка 4,
    // T = 9,1 (критерий Граббса, P = 0,95)"; empty when none is suspected.
    QString grossError(const Column& column) const;
    // The suspected gross errors, one line a row in the rows' order, each naming the
    // quantities suspected in that row: "Возможный промах: строка 4, x = 3,05, T = 9,15
    // (критерий Граббса, P = 0,95)". A measurement misread once often shows in the results
    // computed from it as well.
    QStringList grossErrors() const;

private:
    reportTable::Table table_;
    QStringList failures_;
    QList<Column> columns_;
    QString probabilityText_;
};

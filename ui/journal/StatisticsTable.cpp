/*
 * Turns the journal's rows into a table of statistics, one table row per quantity. The constructor
 * does all the work: for each quantity it collects the cell texts, parses them, computes the
 * statistics and the Grubbs suspect, and formats the result. A quantity that fails gets an empty
 * row and a failure text while the rest go on. The gross error methods only word what the
 * constructor kept in the columns.
 */
#include "StatisticsTable.h"

#include "ComputationError.h"
#include "ConfidenceText.h"
#include "JournalQuantities.h"
#include "NumberText.h"
#include "ResultLine.h"
#include "SeriesText.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;

const QString none = "—";

// Enough for the figures a report derives its result line from.
constexpr int significantDigits = 4;

QString figure(double value, const NumberFormat& format) {
    return QString::fromStdString(formatSignificant(value, significantDigits, format));
}

QString figure(const std::optional<double>& value, const NumberFormat& format) {
    return value ? figure(*value, format) : none;
}

QStringList header(Confidence confidence, const NumberFormat& format) {
    return {"Величина",
            "n",
            "Среднее",
            "s",
            "s/√n",
            "t(P, n−1)",
            QString("Δ (P = %1)").arg(confidenceText(confidence, format)),
            "Δ/|x̄|, %",
            "Результат"};
}

// Must give as many cells as header has titles, in the same order: three, then five for the
// spread, then the result line. The constructor relies on the result being last.
QStringList statisticsRow(const QString& symbol, const SeriesStatistics& statistics,
                          const NumberFormat& format) {
    QStringList row{symbol, QString::number(statistics.count), figure(statistics.mean, format)};
    // Without a spread its five cells become dashes, so that the result stays under its title.
    if (const auto& spread = statistics.spread)
        row << figure(spread->standardDeviation, format) << figure(spread->standardError, format)
            << figure(spread->studentCoefficient, format) << figure(spread->halfWidth, format)
            << figure(spread->relativeErrorPercent, format);
    else
        row << none << none << none << none << none;
    const auto line = resultLine(symbol.toStdString(), statistics, format);
    row << (line ? QString::fromStdString(*line) : none);
    return row;
}

QString readingPhrase(Kind kind) {
    return kind == Kind::Overflow ? "записано число вне допустимого диапазона"
                                  : "записано не число";
}

QString computingPhrase(Kind kind) {
    switch (kind) {
    case Kind::NotANumber:
        return "встречено не число";
    case Kind::DivisionByZero:
        return "деление на ноль";
    case Kind::Overflow:
        return "переполнение";
    case Kind::InvalidArgument:
        return "недопустимый аргумент функции";
    }
    // Reached only by a kind the switch does not name; without a default, compilers can warn when
    // a new kind is added.
    return "ошибка";
}

QString failureText(const QString& symbol, const ComputationError& error) {
    // An error tied to a cell names its row and speaks of what was written there; one with another
    // subject is worded as a failure of the computation.
    if (const auto* cell = std::get_if<JournalCell>(&error.subject()))
        return QString("Статистика «%1» не подсчитана: в строке %2 %3.")
            .arg(symbol, QString::number(cell->row), readingPhrase(error.kind()));
    return QString("Статистика «%1» не подсчитана: %2.").arg(symbol, computingPhrase(error.kind()));
}

} // namespace

StatisticsTable::StatisticsTable(const QList<JournalRow>& rows, Confidence confidence,
                                 const NumberFormat& format)
    : probabilityText_(confidenceText(confidence, format)) {
    // Set before the loop, because a failed quantity's row is padded to the header's length.
    table_.header = header(confidence, format);
    for (MeasurementField quantity : journalQuantities::columns) {
        const QString symbol = journalQuantities::symbol(quantity);
        std::vector<std::string> texts;
        texts.reserve(rows.size());
        for (const JournalRow& row : rows)
            texts.push_back(row.text(quantity).toStdString());
        Column column;
        column.quantity = quantity;
        column.symbol = symbol;
        // Statistics are worked out anew on every change of the rows or of P: this is
        // where that command meets a failure, which leaves the other columns shown.
        try {
            // Parsing, statistics and the suspect all come before the table is touched, so a
            // failure in them leaves no half-made row behind.
            std::vector<double> values = parseSeries(texts, quantity, format);
            const SeriesStatistics statistics =
                seriesStatistics(values, confidence, JournalColumn{quantity});
            const std::optional<GrubbsSuspect> suspect =
                grubbsSuspect(values, confidence, JournalColumn{quantity});
            table_.rows << statisticsRow(symbol, statistics, format);
            // Moved only now, after the last computation that reads the values.
            column.values = std::move(values);
            column.statistics = statistics;
            column.suspect = suspect;
            column.summary = table_.rows.last().last();
            // Quotes the cell as it was entered, only trimmed, so that the user can find it in the
            // journal; the suspect's index counts rows from zero.
            if (suspect)
                column.suspectText =
                    symbol + " = " +
                    rows[static_cast<qsizetype>(suspect->index)].text(quantity).trimmed();
        } catch (const ComputationError& error) {
            // Only the symbol is filled in; the empty cells keep the table rectangular and differ
            // from the dashes of a figure that does not exist.
            QStringList row{symbol};
            while (row.size() < table_.header.size())
                row << QString();
            table_.rows << row;
            failures_ << failureText(symbol, error);
            column.summary = failures_.last();
        }
        // Appended after success and failure alike, so columns_ and the table's rows keep the same
        // order and length.
        columns_ << column;
    }
}

namespace {

// Takes a position counted from zero and prints it counted from one: index 4 reads as row 5.
QString grossErrorLine(std::size_t row, const QStringList& suspects, const QString& probability) {
    return QString("Возможный промах: строка %1, %2 (критерий Граббса, P = %3)")
        .arg(QString::number(row + 1), suspects.join(", "), probability);
}

} // namespace

QString StatisticsTable::grossError(const Column& column) const {
    if (!column.suspect)
        return {};
    return grossErrorLine(column.suspect->index, {column.suspectText}, probabilityText_);
}

QStringList StatisticsTable::grossErrors() const {
    // Groups the suspects by row, and the map's ordering puts the lines in row order. If two
    // quantities both suspect index 4, one line for row 5 lists both, in column order.
    std::map<std::size_t, QStringList> byRow;
    for (const Column& column : columns_)
        if (column.suspect)
            byRow[column.suspect->index] << column.suspectText;
    QStringList lines;
    for (const auto& [row, suspects] : byRow)
        lines << grossErrorLine(row, suspects, probabilityText_);
    return lines;
}

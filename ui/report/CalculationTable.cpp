/*
 * Collects the calculation frame's labels and values from the live widgets and hands them to
 * reportTable as one table without a header. The layout description decides which controls form a
 * pair and in what order, and the client supplies their current texts. The output functions share
 * that table; copy alone starts from the client and reads the rows itself.
 */
#include "CalculationTable.h"

#include "MainWindowLayout.h"
#include "ReportTable.h"
#include "ShownCaption.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace layout = mainWindowLayout;

namespace calculationTable {

namespace {

// The frame with the result fields.
const layout::Frame& calculationFrame() {
    const auto frames = layout::frames();
    return *std::find_if(frames.begin(), frames.end(), [](const layout::Frame& frame) {
        return std::any_of(
            frame.controls.begin(), frame.controls.end(),
            [](const layout::Control& control) { return control.kind == layout::Kind::ResultBox; });
    });
}

reportTable::Table tableOf(const QList<Row>& rows) {
    reportTable::Table table;
    for (const Row& row : rows)
        table.rows << QStringList{row.label, row.value};
    return table;
}

} // namespace

QList<Row> rows(const QWidget& client) {
    QList<Row> rows;
    for (const layout::Control& control : calculationFrame().controls) {
        // A label without a buddy names no text box, so it has no value to show.
        if (control.kind != layout::Kind::Label || !control.buddy)
            continue;
        const auto* label = client.findChild<QLabel*>(QString::fromUtf8(control.name));
        const auto* box = client.findChild<QLineEdit*>(QString::fromUtf8(control.buddy));
        // A pair with either widget missing is left out rather than shown half empty.
        if (label && box)
            rows.append({shownCaption(label->text()), box->text()});
    }
    return rows;
}

QString plainText(const QList<Row>& rows) {
    return reportTable::plainText({tableOf(rows)});
}

QString html(const QList<Row>& rows) {
    return reportTable::html({tableOf(rows)});
}

QMimeData* mimeData(const QList<Row>& rows) {
    return reportTable::mimeData({tableOf(rows)});
}

void copy(const QWidget& client) {
    reportTable::copy({tableOf(rows(client))});
}

} // namespace calculationTable

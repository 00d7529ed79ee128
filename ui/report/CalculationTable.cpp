#include "CalculationTable.h"

#include "MainWindowLayout.h"
#include "ShownCaption.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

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

} // namespace

QList<Row> rows(const QWidget& client) {
    QList<Row> rows;
    for (const layout::Control& control : calculationFrame().controls) {
        if (control.kind != layout::Kind::Label || !control.buddy)
            continue;
        const auto* label = client.findChild<QLabel*>(QString::fromUtf8(control.name));
        const auto* box = client.findChild<QLineEdit*>(QString::fromUtf8(control.buddy));
        if (label && box)
            rows.append({shownCaption(label->text()), box->text()});
    }
    return rows;
}

QString plainText(const QList<Row>& rows) {
    QStringList lines;
    for (const Row& row : rows)
        lines << row.label + '\t' + row.value;
    return lines.join('\n') + '\n';
}

QString html(const QList<Row>& rows) {
    QString table = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    for (const Row& row : rows)
        table += "<tr><td>" + row.label.toHtmlEscaped() + "</td><td>" + row.value.toHtmlEscaped() +
                 "</td></tr>\n";
    return table + "</table></body></html>\n";
}

QMimeData* mimeData(const QList<Row>& rows) {
    auto* data = new QMimeData;
    data->setText(plainText(rows));
    data->setHtml(html(rows));
    return data;
}

void copy(const QWidget& client) {
    QGuiApplication::clipboard()->setMimeData(mimeData(rows(client)));
}

} // namespace calculationTable

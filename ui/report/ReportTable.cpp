/*
 * Builds both clipboard forms from the same tables, and mimeData joins them in one object. An
 * empty header adds no line to either form.
 */
#include "ReportTable.h"

#include <QMimeData>

namespace reportTable {

namespace {

QString htmlRow(const QStringList& cells, const char* tag) {
    QString row = "<tr>";
    // Both places are filled in one pass, so a "%1" inside a cell stays as it is.
    for (const QString& cell : cells)
        row += QString("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + "</tr>\n";
}

} // namespace

QString plainText(const QList<Table>& tables) {
    QStringList blocks;
    for (const Table& table : tables) {
        QString block;
        if (!table.header.isEmpty())
            block += table.header.join('\t') + '\n';
        for (const QStringList& row : table.rows)
            block += row.join('\t') + '\n';
        blocks << block;
    }
    // Each block already ends in a line break, so the joining one makes the empty line between
    // tables.
    return blocks.join('\n');
}

QString html(const QList<Table>& tables) {
    QStringList blocks;
    for (const Table& table : tables) {
        QString block = "<table>\n";
        if (!table.header.isEmpty())
            block += htmlRow(table.header, "th");
        for (const QStringList& row : table.rows)
            block += htmlRow(row, "td");
        blocks << block + "</table>";
    }
    // A paragraph between two tables keeps a word processor from joining them.
    return "<html><head><meta charset=\"utf-8\"></head><body>" + blocks.join("\n<p></p>\n") +
           "</body></html>\n";
}

// The caller owns the result until it hands it on.
QMimeData* mimeData(const QList<Table>& tables) {
    auto* data = new QMimeData;
    data->setText(plainText(tables));
    data->setHtml(html(tables));
    return data;
}

} // namespace reportTable

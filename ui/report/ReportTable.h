#pragma once

#include <QList>
#include <QStringList>

class QMimeData;

// Tables for a lab report, in the two forms a clipboard offers: tab-separated lines, which
// a spreadsheet splits into cells, and HTML, which a word processor pastes as a table.
namespace reportTable {

struct Table {
    QStringList header; // none when empty
    QList<QStringList> rows;
};

// One line a row, its cells separated by tabs; an empty line between two tables.
QString plainText(const QList<Table>& tables);
// One HTML table each, the header in <th> cells, the texts escaped.
QString html(const QList<Table>& tables);

// Both forms, so that the tables paste as tables where the receiver reads HTML.
QMimeData* mimeData(const QList<Table>& tables);
// Puts both forms on the system's clipboard.
void copy(const QList<Table>& tables);

} // namespace reportTable

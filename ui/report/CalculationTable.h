#pragma once

#include <QList>
#include <QString>

class QMimeData;
class QWidget;

// The calculation frame as a two-column table for a lab report: the five measured inputs,
// then the four results, each as its label reads and its text box shows it.
namespace calculationTable {

struct Row {
    QString label;
    QString value;
};

// The rows in the order of the frame, from the client's controls as they are now.
QList<Row> rows(const QWidget& client);

// One "label<TAB>value" line per row.
QString plainText(const QList<Row>& rows);
// A table of two columns, the texts escaped.
QString html(const QList<Row>& rows);

// Both forms, so that the table pastes as a table where the receiver reads HTML.
QMimeData* mimeData(const QList<Row>& rows);
void copy(const QWidget& client);

} // namespace calculationTable

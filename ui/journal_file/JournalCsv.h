#pragma once

#include "NumberFormat.h"
#include "ReportTable.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

// The journal as a CSV file that spreadsheets open as they are set up for the locale.
namespace journalCsv {

// ';' where the decimal mark is a comma, which would split the numbers otherwise; ','
// elsewhere.
QChar separator(const NumberFormat& format);

// UTF-8 with a byte-order mark, so that a spreadsheet reads the Cyrillic and Greek letters
// right; one record a line, ended by CR LF; a field holding the separator, a double quote,
// CR or LF is quoted, its quotes doubled (RFC 4180). An empty line separates two tables.
QByteArray text(const QList<reportTable::Table>& tables, QChar separator);

// Writes the bytes to the file at `path` through a temporary file in its folder that then
// replaces it, so that a failure leaves the file as it was. Gives the reason of a failure,
// nothing on success.
std::optional<QString> save(const QString& path, const QByteArray& bytes);

} // namespace journalCsv

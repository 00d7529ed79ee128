/*
 * Builds the whole CSV text in memory, cell by cell into records and records into tables, then
 * writes the finished bytes in one go. The separator is chosen once and passed down, so quoting
 * and joining agree on it.
 */
#include "JournalCsv.h"

#include <QSaveFile>

namespace journalCsv {

namespace {

QString field(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains('"') && !text.contains('\r') &&
        !text.contains('\n'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, which must stay single: a"b
    // becomes "a""b".
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QString record(const QStringList& cells, QChar separator) {
    QStringList fields;
    for (const QString& cell : cells)
        fields << field(cell, separator);
    return fields.join(separator) + "\r\n";
}

} // namespace

QChar separator(const NumberFormat& format) {
    return format.decimalSeparator == "," ? ';' : ',';
}

QByteArray text(const QList<reportTable::Table>& tables, QChar separator) {
    QStringList blocks;
    for (const reportTable::Table& table : tables) {
        QString block;
        if (!table.header.isEmpty())
            block += record(table.header, separator);
        for (const QStringList& row : table.rows)
            block += record(row, separator);
        blocks << block;
    }
    // Each record already ends its line, so the CR LF joining two blocks makes the empty line
    // between them.
    return "\xEF\xBB\xBF" + blocks.join("\r\n").toUtf8();
}

std::optional<QString> save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // The target file is replaced only here; every earlier return leaves it untouched.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace journalCsv

/*
 * Hands both forms to Qt's clipboard, which takes ownership of the mime data.
 */
#include "ReportTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace reportTable {

void copy(const QList<Table>& tables) {
    QGuiApplication::clipboard()->setMimeData(mimeData(tables));
}

} // namespace reportTable

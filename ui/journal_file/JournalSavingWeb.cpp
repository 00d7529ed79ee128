/*
 * Starts a browser download of the bytes; QFileDialog::saveFileContent reports no outcome, hence
 * the fixed true.
 */
#include "JournalSaving.h"

#include <QFileDialog>

bool saveJournalAs(QWidget*, const QString&, const QByteArray& bytes,
                   const std::function<bool(const QString&)>&) {
    QFileDialog::saveFileContent(bytes, "Журнал измерений.csv");
    return true;
}

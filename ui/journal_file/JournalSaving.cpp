/*
 * Asks in a modal dialog for the CSV file to write and passes the chosen path to writeFile, whose
 * result becomes the answer.
 */
#include "JournalSaving.h"

#include <QFileDialog>

bool saveJournalAs(QWidget* parent, const QString& suggestedPath, const QByteArray&,
                   const std::function<bool(const QString&)>& writeFile) {
    QFileDialog dialog(parent, "Сохранить журнал", suggestedPath, "Таблица CSV (*.csv)");
    dialog.setObjectName("сохранениеЖурнала");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed as "серия" comes back as "серия.csv".
    dialog.setDefaultSuffix("csv");
    // A cancelled dialog gives false without calling writeFile.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return writeFile(dialog.selectedFiles().constFirst());
}

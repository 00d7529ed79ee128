/*
 * Asks for an existing file in a modal dialog and passes what was read from it to the callback,
 * before the function returns.
 */
#include "JournalFileSource.h"

#include <QFileDialog>
#include <QStandardPaths>

void chooseJournalFile(QWidget* parent, const std::function<void(const OpenedFile&)>& opened) {
    QFileDialog dialog(parent, "Открыть журнал",
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       "Таблица CSV (*.csv *.txt);;Все файлы (*)");
    dialog.setObjectName("открытиеЖурнала");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A file that could not be read is passed on too, with its failure set.
    opened(readJournalFile(dialog.selectedFiles().constFirst()));
}

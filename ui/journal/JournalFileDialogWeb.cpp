#include "JournalFileSource.h"

#include "JournalCsvReader.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

void chooseJournalFile(QWidget* parent, const std::function<void(const OpenedFile&)>& opened) {
    // The browser's picker answers later, and not at all when cancelled; by then the
    // window may be gone.
    QPointer<QWidget> window(parent);
    QFileDialog::getOpenFileContent("Таблица CSV (*.csv *.txt)", [window,
                                                                  opened](const QString& name,
                                                                          const QByteArray& bytes) {
        if (!window || name.isEmpty())
            return;
        // As read from a file on the desktop: one byte more than a journal may have tells
        // the reader that it is too large.
        opened({name, bytes.left(static_cast<qsizetype>(maxJournalFileBytes) + 1), std::nullopt});
    });
}

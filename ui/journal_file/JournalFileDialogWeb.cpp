#include "JournalFileSource.h"

#include "JournalCsvReader.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void fileChosen(const QPointer<QWidget>& window,
                const std::function<void(const OpenedFile&)>& opened, const QString& name,
                const QByteArray& bytes) {
    if (!window || name.isEmpty())
        return;
    // As read from a file on the desktop: one byte more than a journal may have tells the
    // reader that it is too large.
    const OpenedFile file{name, bytes.left(static_cast<qsizetype>(maxJournalFileBytes) + 1),
                          std::nullopt};
    // The picker answers from the browser's own callback; the questions and messages of the
    // opening run from the event loop, as every other command does.
    QTimer::singleShot(0, window, [opened, file] { opened(file); });
}

} // namespace

void chooseJournalFile(QWidget* parent, const std::function<void(const OpenedFile&)>& opened) {
    // The browser's picker answers later, and not at all when cancelled; by then the
    // window may be gone.
    QPointer<QWidget> window(parent);
    QFileDialog::getOpenFileContent("Таблица CSV (*.csv *.txt)",
                                    [window, opened](const QString& name, const QByteArray& bytes) {
                                        fileChosen(window, opened, name, bytes);
                                    });
}

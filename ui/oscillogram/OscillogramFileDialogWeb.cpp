#include "OscillogramFileSource.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void chooseOscillogramFile(QWidget* parent,
                           const std::function<void(const OscillogramFile&)>& opened) {
    // The browser's picker answers later, and not at all when cancelled; by then the
    // window may be gone.
    QPointer<QWidget> window(parent);
    QFileDialog::getOpenFileContent(
        "Снимок экрана или файл осциллографа (*.png *.jpg *.jpeg *.csv *.tsv *.txt)",
        [window, opened](const QString& name, const QByteArray& bytes) {
            if (!window || name.isEmpty())
                return;
            const OscillogramFile file{name, bytes.left(maxOscillogramFileBytes + 1), std::nullopt};
            // The picker answers from the browser's own callback; the messages of the
            // opening run from the event loop, as every other command does.
            QTimer::singleShot(0, window, [opened, file] { opened(file); });
        });
}

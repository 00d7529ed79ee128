/*
 * Runs a modal file dialog and hands the chosen file to the callback before returning. A failed
 * open or read travels in the same structure as the bytes, so the callback runs for every accepted
 * choice and has to look at `failure` first. The web build defines the same function with an
 * answer that comes later.
 */
#include "OscillogramFileSource.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

OscillogramFile readOscillogramFile(const QString& path) {
    OscillogramFile file{QFileInfo(path).fileName(), {}, std::nullopt};
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.failure = source.errorString();
        return file;
    }
    // One byte more than the window takes tells it that the file is too large.
    file.bytes = source.read(maxOscillogramFileBytes + 1);
    // A read that breaks off may leave bytes already in place, so `failure` alone marks the file
    // as unusable.
    if (source.error() != QFileDevice::NoError)
        file.failure = source.errorString();
    return file;
}

} // namespace

void chooseOscillogramFile(QWidget* parent,
                           const std::function<void(const OscillogramFile&)>& opened) {
    QFileDialog dialog(
        parent, "Открыть осциллограмму",
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        "Снимок экрана или файл осциллографа (*.png *.jpg *.jpeg *.csv *.tsv *.txt);;"
        "Снимок (*.png *.jpg *.jpeg);;Файл осциллографа (*.csv *.tsv *.txt);;"
        "Все файлы (*)");
    dialog.setObjectName("открытиеОсциллограммы");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    opened(readOscillogramFile(dialog.selectedFiles().constFirst()));
}

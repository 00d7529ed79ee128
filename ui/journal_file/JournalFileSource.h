#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Where the bytes of a journal file to open come from. The desktop reads a file chosen in a
// dialog (JournalFileDialog.cpp); the browser, which has no files of its own, hands over
// the bytes of the file chosen in its file picker (JournalFileDialogWeb.cpp).

// A file to read into the journal: its name as the user knows it, its bytes (at most one
// more than a journal may have) or the reason it could not be read.
struct OpenedFile {
    QString name;
    QByteArray bytes;
    std::optional<QString> failure;
};

// Reads the file at `path`.
OpenedFile readJournalFile(const QString& path);

// Lets the user choose a journal file, then hands it to `opened`; nothing when the user
// cancels.
void chooseJournalFile(QWidget* parent, const std::function<void(const OpenedFile&)>& opened);

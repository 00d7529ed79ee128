#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A picture or a scope's file to show: its name as the user knows it, its bytes (at most
// one more than maxOscillogramFileBytes) or why it could not be read.
struct OscillogramFile {
    QString name;
    QByteArray bytes;
    std::optional<QString> failure;
};

// Larger than any photo or scope export the window is meant for.
inline constexpr qsizetype maxOscillogramFileBytes = 64 * 1024 * 1024;

// Lets the user choose a file, then hands it to `opened`; nothing when the user cancels.
// The desktop reads a file chosen in a dialog (OscillogramFileDialog.cpp); the browser
// hands over the bytes of the file chosen in its file picker, which on a phone offers the
// camera (OscillogramFileDialogWeb.cpp).
void chooseOscillogramFile(QWidget* parent,
                           const std::function<void(const OscillogramFile&)>& opened);

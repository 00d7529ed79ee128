#include "JournalFileSource.h"

#include "JournalCsvReader.h"

#include <QDir>
#include <QFile>

OpenedFile readJournalFile(const QString& path) {
    OpenedFile opened{QDir::toNativeSeparators(path), {}, std::nullopt};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.failure = file.errorString();
        return opened;
    }
    // One byte more than a journal may have tells the reader that it is too large, without
    // reading a large file whole.
    opened.bytes = file.read(static_cast<qint64>(maxJournalFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        opened.failure = file.errorString();
    return opened;
}

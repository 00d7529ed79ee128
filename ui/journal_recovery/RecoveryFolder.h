#pragma once

#include "RecoveryStore.h"

#include <QDir>
#include <QLockFile>
#include <QMap>
#include <QString>

#include <memory>

// The recovery texts as files in a folder, the user's application data folder: each run
// writes "journal-<process id>-<start time>.recovery" and holds the lock
// "journal-<same>.lock" from its first write to its end. A file whose lock no living
// program holds is left behind. The folder is made at the first write and removed at a
// normal end when empty, so a run that ends normally leaves nothing.
class RecoveryFolder : public RecoveryStore {
public:
    explicit RecoveryFolder(const QString& path);
    ~RecoveryFolder() override;

    std::optional<QString> save(const QByteArray& text) override;
    void discard() override;
    QList<Left> leftBehind() override;
    void remove(const QString& key) override;
    QString setAside(const QString& key) override;

private:
    QString filePath(const QString& key, const char* suffix) const;

    QDir folder_;
    QString ownKey_;
    std::shared_ptr<QLockFile> ownLock_;
    // The locks of the files left behind, held until each is removed or set aside.
    QMap<QString, std::shared_ptr<QLockFile>> reserved_;
};

#include "RecoveryFolder.h"

#include "JournalCsv.h"
#include "JournalCsvReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QRegularExpression recoveryName(R"(^journal-(\d+)-(\d+)\.recovery$)");

// A lock is taken from its program only once that program has ended, however old it is.
std::shared_ptr<QLockFile> lockOf(const QString& path) {
    auto lock = std::make_shared<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

QString lockFailure(const QLockFile& lock) {
    return lock.error() == QLockFile::PermissionError ? "нет права записи в папку"
                                                      : "файл блокировки недоступен";
}

} // namespace

RecoveryFolder::RecoveryFolder(const QString& path)
    : folder_(path), ownKey_(QString("%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QDateTime::currentMSecsSinceEpoch())) {}

RecoveryFolder::~RecoveryFolder() = default;

std::optional<QString> RecoveryFolder::save(const QByteArray& text) {
    // The lock first: a file without it would be offered to a program starting meanwhile.
    if (!ownLock_) {
        if (!folder_.mkpath("."))
            return QString("папка «%1» не создана").arg(QDir::toNativeSeparators(folder_.path()));
        auto lock = lockOf(filePath(ownKey_, ".lock"));
        if (!lock->tryLock(0))
            return lockFailure(*lock);
        ownLock_ = lock;
    }
    // Written as the journal's file is: a temporary file renamed over the old one.
    return journalCsv::save(filePath(ownKey_, ".recovery"), text);
}

void RecoveryFolder::discard() {
    if (!ownLock_)
        return;
    QFile::remove(filePath(ownKey_, ".recovery"));
    ownLock_.reset();
    // The folder too once nothing else is in it, so that a normal end leaves nothing.
    QDir().rmdir(folder_.path());
}

QList<RecoveryStore::Left> RecoveryFolder::leftBehind() {
    QList<Left> left;
    const qint64 ownProcess = QCoreApplication::applicationPid();
    for (const QString& name : folder_.entryList({"journal-*.recovery"}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = recoveryName.match(name);
        if (!match.hasMatch())
            continue;
        const QString key = match.captured(1) + '-' + match.captured(2);
        if (key == ownKey_ || reserved_.contains(key))
            continue;
        auto lock = lockOf(filePath(key, ".lock"));
        // A run that ended before this one began, whose process id this one now has (after
        // a restart of the computer): its lock looks held by this very program.
        qint64 holder = 0;
        QString host, application;
        if (lock->getLockInfo(&holder, &host, &application) && holder == ownProcess &&
            host == QSysInfo::machineHostName())
            lock->removeStaleLockFile();
        if (!lock->tryLock(0))
            continue;
        QFile file(filePath(key, ".recovery"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        reserved_.insert(key, lock);
        // One byte more than a journal may have tells the reader that it is too large.
        left.append({key, QDir::toNativeSeparators(file.fileName()),
                     file.read(static_cast<qint64>(maxJournalFileBytes) + 1)});
    }
    return left;
}

void RecoveryFolder::remove(const QString& key) {
    QFile::remove(filePath(key, ".recovery"));
    reserved_.remove(key);
}

QString RecoveryFolder::setAside(const QString& key) {
    const QString aside = filePath(key + "-unreadable", ".txt");
    QFile::remove(aside);
    QFile::rename(filePath(key, ".recovery"), aside);
    reserved_.remove(key);
    return QDir::toNativeSeparators(aside);
}

QString RecoveryFolder::filePath(const QString& key, const char* suffix) const {
    return folder_.filePath("journal-" + key + suffix);
}

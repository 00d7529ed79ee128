#include "RecoveryPageStorage.h"

#include "JournalCsvReader.h"

#include <QDateTime>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <emscripten.h>

namespace {

const QString prefix = "damped-oscillations/journal-";

QString recordOf(const QString& key) {
    return prefix + key + ".recovery";
}

// clang-format off
// The page's side: localStorage's records and the locks held, each until its promise is
// resolved. A string handed back waits in `out` for the program to copy it.
EM_JS(void, pageStorageInstall, (), {
    if (globalThis.journalStorage)
        return;
    globalThis.journalStorage = {held: {}, state: {}, out: new Uint8Array(0)};
});

// 0 while the browser decides, 1 once the lock is held, -1 when it is not to be had.
EM_JS(int, lockState, (const char* name), {
    const state = globalThis.journalStorage.state[UTF8ToString(name)];
    return state === undefined ? -1 : state;
});

EM_JS(void, requestLock, (const char* name, int ifAvailable), {
    const storage = globalThis.journalStorage;
    const lockName = UTF8ToString(name);
    if (!navigator.locks) {
        storage.state[lockName] = -1;
        return;
    }
    storage.state[lockName] = 0;
    navigator.locks
        .request(
            lockName, {ifAvailable: !!ifAvailable},
            function(lock) {
                if (!lock) {
                    storage.state[lockName] = -1;
                    return;
                }
                storage.state[lockName] = 1;
                return new Promise(function(resolve) { storage.held[lockName] = resolve; });
            })
        .catch(function() { storage.state[lockName] = -1; });
});

EM_JS(void, releaseLock, (const char* name), {
    const storage = globalThis.journalStorage;
    const lockName = UTF8ToString(name);
    if (storage.held[lockName])
        storage.held[lockName]();
    delete storage.held[lockName];
    delete storage.state[lockName];
});

// 0 once written, 1 when the storage is full, 2 when the page may not use it.
EM_JS(int, writeRecord, (const char* name, const char* bytes, int size), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(bytes, size));
        return 0;
    } catch (error) {
        return error && error.name === "QuotaExceededError" ? 1 : 2;
    }
});

EM_JS(void, removeRecord, (const char* name), {
    try {
        localStorage.removeItem(UTF8ToString(name));
    } catch (error) {
    }
});

// The record's text as UTF-8 into `out`, at most `limit` bytes; false when there is none.
EM_JS(int, readRecord, (const char* name, int limit), {
    let text = null;
    try {
        text = localStorage.getItem(UTF8ToString(name));
    } catch (error) {
    }
    if (text === null)
        return 0;
    globalThis.journalStorage.out = new TextEncoder().encode(text).subarray(0, limit);
    return 1;
});

// The names of the records that start with `start`, one a line, into `out`.
EM_JS(void, listRecords, (const char* start), {
    const wanted = UTF8ToString(start);
    const names = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const name = localStorage.key(i);
            if (name !== null && name.startsWith(wanted))
                names.push(name);
        }
    } catch (error) {
    }
    globalThis.journalStorage.out = new TextEncoder().encode(names.join("\n"));
});

EM_JS(int, outSize, (), { return globalThis.journalStorage.out.length; });

EM_JS(void, copyOut, (char* to), { HEAPU8.set(globalThis.journalStorage.out, to); });

// clang-format on

QByteArray takeOut() {
    QByteArray bytes(outSize(), Qt::Uninitialized);
    copyOut(bytes.data());
    return bytes;
}

// The browser answers a lock's request at one of its next turns; the event loop goes on
// meanwhile, as under a dialog.
int settledLockState(const QByteArray& name) {
    if (lockState(name.constData()) != 0)
        return lockState(name.constData());
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (lockState(name.constData()) != 0)
            loop.quit();
    });
    poll.start(4);
    loop.exec();
    return lockState(name.constData());
}

} // namespace

RecoveryPageStorage::RecoveryPageStorage()
    : ownKey_(QString("%1-%2")
                  .arg(QDateTime::currentMSecsSinceEpoch())
                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'))) {
    pageStorageInstall();
    // Taken from the start: the browser grants a free lock long before a first Calculate.
    requestLock(recordOf(ownKey_).toUtf8().constData(), 0);
}

std::optional<QString> RecoveryPageStorage::save(const QByteArray& text) {
    const QByteArray name = recordOf(ownKey_).toUtf8();
    if (lockState(name.constData()) < 0)
        return QString("браузер не даёт странице блокировок Web Locks (страница открыта не по "
                       "HTTPS?)");
    switch (writeRecord(name.constData(), text.constData(), static_cast<int>(text.size()))) {
    case 0:
        return std::nullopt;
    case 1:
        return QString("в хранилище браузера нет места");
    default:
        return QString("браузер не даёт странице хранилища localStorage");
    }
}

void RecoveryPageStorage::discard() {
    const QByteArray name = recordOf(ownKey_).toUtf8();
    removeRecord(name.constData());
    releaseLock(name.constData());
}

QList<RecoveryStore::Left> RecoveryPageStorage::leftBehind() {
    listRecords(prefix.toUtf8().constData());
    const QString names = QString::fromUtf8(takeOut());
    QList<Left> left;
    for (const QString& name : names.split('\n', Qt::SkipEmptyParts)) {
        if (!name.endsWith(".recovery"))
            continue;
        const QString key = name.mid(prefix.size(), name.size() - prefix.size() - 9);
        if (key == ownKey_ || reserved_.contains(key))
            continue;
        const QByteArray lockName = name.toUtf8();
        requestLock(lockName.constData(), 1);
        if (settledLockState(lockName) != 1)
            continue;
        // One byte more than a journal may have tells the reader that it is too large.
        if (!readRecord(lockName.constData(), static_cast<int>(maxJournalFileBytes) + 1)) {
            // Removed by the page that held it, between the list and the lock.
            releaseLock(lockName.constData());
            continue;
        }
        reserved_.insert(key);
        left.append({key, name, takeOut()});
    }
    return left;
}

void RecoveryPageStorage::remove(const QString& key) {
    const QByteArray name = recordOf(key).toUtf8();
    removeRecord(name.constData());
    releaseLock(name.constData());
    reserved_.remove(key);
}

QString RecoveryPageStorage::setAside(const QString& key) {
    const QByteArray name = recordOf(key).toUtf8();
    const QString aside = prefix + key + "-unreadable.txt";
    if (readRecord(name.constData(), static_cast<int>(maxJournalFileBytes) + 1)) {
        const QByteArray text = takeOut();
        // Where the copy cannot be written the text stays under its own name.
        if (writeRecord(aside.toUtf8().constData(), text.constData(),
                        static_cast<int>(text.size())) != 0) {
            releaseLock(name.constData());
            reserved_.remove(key);
            return recordOf(key);
        }
    }
    remove(key);
    return aside;
}

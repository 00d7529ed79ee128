#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Where the journal's recovery text lives while the program runs: on the desktop a file
// of this run in the user's application data folder (RecoveryFolder); a build that keeps
// it elsewhere supplies its own. The texts of runs that ended without removing theirs are
// found at the next start; those of runs still going are not.
class RecoveryStore {
public:
    // A text a run left behind: its key for removing it or setting it aside, and where it
    // lies, as the user is told.
    struct Left {
        QString key;
        QString place;
        QByteArray text;
    };

    virtual ~RecoveryStore() = default;

    // Replaces this run's text, all at once or not at all. Gives the reason of a failure.
    virtual std::optional<QString> save(const QByteArray& text) = 0;
    // Removes this run's text: the run ends normally.
    virtual void discard() = 0;
    // The texts of runs that are over; each stays reserved for this run until removed or
    // set aside, so that two programs starting together do not both offer it.
    virtual QList<Left> leftBehind() = 0;
    virtual void remove(const QString& key) = 0;
    // Keeps an unreadable text where it is no longer offered; gives where it now lies.
    virtual QString setAside(const QString& key) = 0;
};

#pragma once

#include <QObject>
#include <QString>

#include <optional>

class Journal;
class JournalModel;
class RecoveryStore;
class QWidget;

// Keeps the journal in its recovery store at every change of its rows, from the start of
// the run, and offers back at the next start the rows of a run that did not end normally.
// A store that fails is told once in words in the journal's window, not at every change;
// the run's text is removed when this ends with the run.
class JournalRecovery : public QObject {
    Q_OBJECT

public:
    JournalRecovery(Journal& journal, RecoveryStore& store);
    ~JournalRecovery() override;

    // Asks about each text left behind by a run that is over: "Восстановить" puts its rows
    // into the journal, "Не восстанавливать" removes it; one that cannot be read is said so,
    // set aside and not offered again. The journal opens once rows are back.
    void offer(QWidget* parent);

private:
    void keep();
    void noteRows(int last);

    Journal& journal_;
    JournalModel& model_;
    RecoveryStore& store_;
    // Why the journal is not being kept, e.g. "Журнал не сохраняется на случай сбоя: …";
    // empty while it is.
    QString failure_;
    // When the journal's last row was added, in seconds since 1970 UTC; while restoring,
    // the time the rows restored had.
    qint64 lastRowTime_ = 0;
    std::optional<qint64> restoring_;
};

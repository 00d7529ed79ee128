#pragma once

#include "JournalModel.h"
#include "NumberFormat.h"

#include <QPointer>

#include <memory>

class JournalRecovery;
class JournalWindow;
class RecoveryStore;
class QWidget;

// The journal of measurements of one run of the program. It records every successful
// Calculate from the start; its window is made when first opened and kept, hidden when
// closed. Only once it has been opened does closing the program ask about rows neither
// copied nor saved. Given a recovery store, it keeps its rows there at every change and
// offers back those of a run that did not end normally.
class Journal {
public:
    Journal(QWidget& owner, const NumberFormat& format, RecoveryStore* recovery = nullptr);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void record(const JournalRow& row);
    // Asks about the rows runs that ended abnormally left behind; opens the journal when
    // they are restored.
    void offerRecovery();
    // Shows the window beside the owner the first time, raised and active.
    void show();
    // Whether the program may close now: true at once unless the window has been opened and
    // the rows are neither copied nor saved; otherwise the user decides, "Сохранить" only
    // closing once the journal is saved.
    bool mayClose();
    // Hides the window as the program closes.
    void close();

    JournalModel& model() { return model_; }
    // Nullptr until first opened.
    JournalWindow* window() const;

private:
    void showWindow();
    void placeBesideOwner();

    QWidget& owner_;
    NumberFormat format_;
    JournalModel model_;
    std::unique_ptr<JournalRecovery> recovery_;
    QPointer<JournalWindow> window_;
    bool asking_ = false;
};

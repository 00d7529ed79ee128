#pragma once

#include "JournalModel.h"
#include "NumberFormat.h"

#include <QPointer>

class JournalWindow;
class QWidget;

// The journal of measurements of one run of the program. It records every successful
// Calculate from the start; its window is made when first opened and kept, hidden when
// closed. Only once it has been opened does closing the program ask about rows neither
// copied nor saved.
class Journal {
public:
    Journal(QWidget& owner, const NumberFormat& format);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void record(const JournalRow& row);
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
    void placeBesideOwner();

    QWidget& owner_;
    NumberFormat format_;
    JournalModel model_;
    QPointer<JournalWindow> window_;
    bool asking_ = false;
};

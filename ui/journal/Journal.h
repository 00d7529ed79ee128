#pragma once

#include "JournalModel.h"
#include "NumberFormat.h"

#include <QPointer>
#include <QString>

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
    // Why the journal is not being kept through a crash, told in its window; empty while it
    // is.
    void showKeepingFailure(const QString& failure);

    JournalModel& model() { return model_; }
    // Nullptr until first opened.
    JournalWindow* window() const;

private:
    void prepareWindow();
    void showWindow();
    void placeBesideOwner();

    QWidget& owner_;
    NumberFormat format_;
    JournalModel model_;
    QString keepingFailure_;
    QPointer<JournalWindow> window_;
    // Whether the window is made: in the browser its first opening makes it in steps.
    bool made_ = false;
    bool asking_ = false;
};

#pragma once

#include "ExamplePreset.h"
#include "FailurePlaces.h"
#include "FormulaTips.h"
#include "Journal.h"
#include "NumberFormat.h"
#include "PlotCommands.h"
#include "ReadoutAndCopies.h"
#include "WindowMeasurementFields.h"

#include <QMainWindow>

class PlotSurface;
class QLineEdit;
class QPushButton;

// Форма1: the plot area with its axes, the plot parameters with Plot and Clear, the
// calculation frame, and the menus. Every user event enters its command here.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Given a recovery store, the journal is kept there as it changes.
    explicit MainWindow(const NumberFormat& format, RecoveryStore* recovery = nullptr,
                        QWidget* parent = nullptr);

public slots:
    void plot();
    void clearPlot();
    void calculate();
    void showExample(const ExamplePreset& preset);
    void about();
    void showJournal();
    // Once the window is shown: offers back the journal of a run that did not end normally.
    void offerRecovery();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus(const ReportCopies& copies);
    QLineEdit* box(const char* name) const;

    NumberFormat format_;
    bool closing_ = false;
    PlotSurface* surface_;
    QPushButton* plotButton_;
    PlotCommands plots_;
    WindowMeasurementFields measurements_;
    FormulaTips formulas_;
    FailurePlaces failurePlaces_;
    Journal journal_;
};

#pragma once

#include "ExamplePreset.h"
#include "FailurePlaces.h"
#include "FormulaTips.h"
#include "Journal.h"
#include "JournalRecovery.h"
#include "NumberFormat.h"
#include "OscillogramTransfer.h"
#include "PlotCommands.h"
#include "ReadoutAndCopies.h"
#include "WindowArrangement.h"
#include "WindowMeasurementFields.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class HelpWindow;
class OscillogramWindow;
class PlotSurface;
class QLineEdit;
class QPushButton;
class RecoveryStore;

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
    // The guide at the section on the focused control, at its beginning elsewhere.
    void showHelp();
    void showJournal();
    void showOscillogram();
    // Once the window is shown: offers back the journal of a run that did not end normally.
    void offerRecovery();
    // The layout for a screen of `viewport` logical pixels, worked by a finger or not: the
    // specified one where it fits a mouse's screen, else the one for touch. Whether the
    // one for touch it is.
    bool fitTo(QSize viewport, bool finger) {
        arrangement_.fitTo(viewport, finger);
        return arrangement_.touch();
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus(const ReportCopies& copies);
    QLineEdit* box(const char* name) const;
    // The oscillogram's readings: into the calculation's inputs, or a journal row each.
    void takeReading(const OscillogramReading& reading);
    void recordReadings(const std::vector<OscillogramReading>& readings);

    NumberFormat format_;
    bool closing_ = false;
    PlotSurface* surface_;
    QPushButton* plotButton_;
    PlotCommands plots_;
    WindowMeasurementFields measurements_;
    FormulaTips formulas_;
    FailurePlaces failurePlaces_;
    Journal journal_;
    // Given a store: kept from the start, and ended before the journal it keeps.
    std::unique_ptr<JournalRecovery> recovery_;
    QPointer<HelpWindow> help_;
    WindowArrangement arrangement_;
    QPointer<OscillogramWindow> oscillogram_;
};

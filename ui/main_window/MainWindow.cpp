#include "MainWindow.h"

#include "AboutWindow.h"
#include "CommandEntry.h"
#include "HelpWindow.h"
#include "LayoutFaces.h"
#include "MainWindowBuilder.h"
#include "MainWindowLayout.h"
#include "MeasurementCalculator.h"
#include "MeasurementTexts.h"
#include "NumberText.h"
#include "OscillogramWindow.h"
#include "PlotSurface.h"
#include "ReadoutAndCopies.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace layout = mainWindowLayout;

namespace {

QFont dialogFont() {
    QFont font = layoutFont(layout::dialogFont.family);
    font.setPointSizeF(layout::dialogFont.pointSize);
    return font;
}

// The guide's section on the fields that F1 may be pressed in, by the fields' names.
struct HelpSection {
    const char* section;
    std::initializer_list<const char*> fields;
};
const HelpSection helpSections[] = {
    {"параметры-графика", {"q0", "b", "w", "f0"}},
    {"что-измерить-на-осциллограмме", {"ind", "x", "k", "a", "at"}},
    {"результаты-и-формулы", {"tt", "l", "betta", "c"}},
};

QString helpSectionOf(const QWidget& control) {
    for (const HelpSection& entry : helpSections)
        for (const char* field : entry.fields)
            if (control.objectName() == QString::fromUtf8(field))
                return QString::fromUtf8(entry.section);
    return {};
}

PlotSurface* createSurface(QWidget* window) {
    // Set before the controls are built: the labels size themselves to their captions in
    // the font they inherit.
    window->setFont(dialogFont());
    auto* surface = new PlotSurface(
        QSize(twips::toPixels(layout::clientWidth), twips::toPixels(layout::clientHeight)), window);
    buildMainWindowControls(*surface);
    return surface;
}

} // namespace

MainWindow::MainWindow(const NumberFormat& format, RecoveryStore* recovery, QWidget* parent)
    : QMainWindow(parent), format_(format), surface_(createSurface(this)),
      plotButton_(surface_->findChild<QPushButton*>("Комманда1")),
      plots_(*surface_, {box("q0"), box("b"), box("w"), box("f0")}, format_, closing_),
      measurements_({box("x"), box("k"), box("a"), box("at"), box("ind"), box("tt"), box("l"),
                     box("betta"), box("c")}),
      // The window, not the surface: the touch layout moves the frames off the surface.
      formulas_(*surface_, measurements_, format_), failurePlaces_(*this, format_),
      journal_(*this, format_),
      recovery_(recovery ? std::make_unique<JournalRecovery>(journal_, *recovery) : nullptr),
      arrangement_(*this, *surface_) {
    setObjectName(layout::windowName);
    setWindowTitle(layout::caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(surface_);
    createMenus(attachReadoutAndCopies(*surface_, format_));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    plotButton_->setDefault(true);
    connect(plotButton_, &QPushButton::clicked, this, &MainWindow::plot);
    connect(surface_->findChild<QPushButton*>("Комманда2"), &QPushButton::clicked, this,
            &MainWindow::clearPlot);
    connect(surface_->findChild<QPushButton*>("Комманда3"), &QPushButton::clicked, this,
            &MainWindow::calculate);
    // Outside a dialog Qt has no default button: Enter in a text box clicks Plot here.
    for (QLineEdit* box : surface_->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::returnPressed, plotButton_, &QPushButton::click);
}

void MainWindow::plot() {
    if (!plots_.mayStartAnother()) {
        reportRefusedPlot(this);
        return;
    }
    runCommand(this, failurePlaces_, [this] { plots_.plot(); });
}

void MainWindow::clearPlot() {
    runCommand(this, failurePlaces_, [this] { plots_.clear(); });
}

void MainWindow::calculate() {
    formulas_.startCalculation();
    // Only a calculation that ran to its end is a measurement for the journal.
    runCommand(this, failurePlaces_, [this] {
        calculateMeasurements(formulas_, format_);
        journal_.record(JournalRow::of(measurements_));
    });
}

void MainWindow::showExample(const ExamplePreset& preset) {
    // Refused as a whole: a preset that cannot plot writes nothing either.
    if (!plots_.mayStartAnother()) {
        reportRefusedPlot(this);
        return;
    }
    runCommand(this, failurePlaces_, [this, &preset] { plots_.showExample(preset); });
}

void MainWindow::about() {
    // Modal: a plot interrupted at its yield waits inside this call until the window closes.
    AboutWindow window(this);
    window.exec();
}

void MainWindow::showHelp() {
    if (!help_)
        help_ = new HelpWindow(this);
    const QWidget* focus = QApplication::focusWidget();
    help_->showSection(focus && focus->window() == this ? helpSectionOf(*focus) : QString());
}

void MainWindow::showJournal() {
    journal_.show();
}

void MainWindow::showOscillogram() {
    if (!oscillogram_)
        oscillogram_ = new OscillogramWindow(
            format_,
            {[this](const OscillogramReading& reading) { takeReading(reading); },
             [this](const std::vector<OscillogramReading>& readings) { recordReadings(readings); }},
            this);
    oscillogram_->show();
    oscillogram_->raise();
    oscillogram_->activateWindow();
}

void MainWindow::takeReading(const OscillogramReading& reading) {
    // k and L stay as the student typed them: x is in the oscillogram's units.
    runCommand(this, failurePlaces_, [this, &reading] {
        measurements_.setText(MeasurementField::X, formatNumber(reading.x, format_));
        measurements_.setText(MeasurementField::A, formatNumber(reading.amplitude, format_));
        measurements_.setText(MeasurementField::At, formatNumber(reading.amplitudeLater, format_));
    });
}

void MainWindow::recordReadings(const std::vector<OscillogramReading>& readings) {
    // Each reading calculated as Calculate would with the window's k and L, off the
    // window's fields; a failing one records none, and the report names its field here.
    runCommand(this, failurePlaces_, [this, &readings] {
        QList<JournalRow> rows;
        for (const OscillogramReading& reading : readings) {
            MeasurementTexts fields({formatNumber(reading.x, format_),
                                     measurements_.text(MeasurementField::K),
                                     formatNumber(reading.amplitude, format_),
                                     formatNumber(reading.amplitudeLater, format_),
                                     measurements_.text(MeasurementField::Ind), "", "", "", ""});
            calculateMeasurements(fields, format_);
            rows << JournalRow::of(fields);
        }
        for (const JournalRow& row : rows)
            journal_.record(row);
    });
}

void MainWindow::offerRecovery() {
    if (recovery_)
        recovery_->offer(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Declined, the program goes on as before: the plots running are not stopped.
    if (!journal_.mayClose()) {
        event->ignore();
        return;
    }
    // Running plots see the flag after their yield and return before drawing again.
    closing_ = true;
    journal_.close();
    event->accept();
}

void MainWindow::createMenus(const ReportCopies& copies) {
    QMenu* examples = menuBar()->addMenu("При&меры");
    examples->setObjectName("примеры");
    for (const ExamplePreset& preset : examplePresets()) {
        QAction* item = examples->addAction(QString::fromUtf8(preset.caption), this,
                                            [this, &preset] { showExample(preset); });
        item->setObjectName(QString::fromUtf8(preset.name));
    }

    // What a lab report takes from the window, also in the context menus.
    QMenu* edit = menuBar()->addMenu("Пра&вка");
    edit->setObjectName("правка");
    edit->addAction(copies.plot);
    edit->addAction(copies.calculation);
    QAction* journal = edit->addAction("&Журнал измерений", this, &MainWindow::showJournal);
    journal->setObjectName("журналИзмерений");
    journal->setShortcut(Qt::CTRL | Qt::Key_J);
    QAction* oscillogram = edit->addAction("&Осциллограмма…", this, &MainWindow::showOscillogram);
    oscillogram->setObjectName("открытьОсциллограмму");

    QMenu* help = menuBar()->addMenu("&?");
    help->setObjectName("help");
    QAction* guide = help->addAction("&Справка", this, &MainWindow::showHelp);
    guide->setObjectName("справка");
    guide->setShortcut(Qt::Key_F1);
    help->addSeparator();
    QAction* about = help->addAction("&О программе...", this, &MainWindow::about);
    about->setObjectName("about");
}

QLineEdit* MainWindow::box(const char* name) const {
    return surface_->findChild<QLineEdit*>(QString::fromUtf8(name));
}

#pragma once

#include "NumberFormat.h"
#include "SeriesChart.h"
#include "Statistics.h"
#include "StatisticsTable.h"
#include "SuspectCellDelegate.h"

#include <QKeySequence>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>

class JournalModel;
struct OpenedFile;
class QAction;
class QBoxLayout;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableView;
class QTableWidget;

// "Журнал измерений": the journal's rows, their statistics at the chosen P under them with
// the suspected gross errors named and marked, the picture of the series of the quantity
// chosen in the statistics, and the commands on the rows: delete (several at once) and
// undo, copy for a report, save as CSV, clear. A window of its own beside the main window,
// not modal.
class JournalWindow : public QWidget {
    Q_OBJECT

public:
    JournalWindow(JournalModel& model, const NumberFormat& format, QWidget* parent = nullptr);
    // The window made in steps, for a page whose thread no step may hold long: it comes
    // bare, and `steps` gets the steps that make its parts, lay them out and fill them from
    // the model, to be run in order before it is shown or asked anything.
    static JournalWindow* inSteps(JournalModel& model, const NumberFormat& format,
                                  QWidget* parent, std::deque<std::function<void()>>& steps);

    Confidence confidence() const;
    // Puts the picture of the series on the clipboard.
    void copyChart();

    void deleteSelectedRows();
    void undoDeletion();
    void copyJournal();
    // Asks for the file in a dialog (in the browser: a download); true once the journal is
    // saved.
    bool saveWithDialog();
    // Saves the journal into the file at `path`; a failure is told in a message box naming
    // the file and the reason. True on success.
    bool saveTo(const QString& path);
    // Asks first.
    void clearJournal();
    // Asks for a journal file and reads it into the journal: its rows after the current
    // ones or in their place, as the user answers (see journalOpening::read).
    void openWithDialog();
    // Reads the journal file at `path` into the journal; true once rows are added.
    bool openFrom(const QString& path);
    // Why the journal is not being kept, under the statistics; nothing while it is.
    void showKeepingFailure(const QString& failure);
    // For a finger on a screen narrower than the window's least width, `width` logical
    // pixels inside its frame: the confidence under its caption and the commands in two
    // columns, or one where two do not fit, each a finger's target tall. The window stays
    // so.
    void fitWidth(int width);

private:
    struct Bare {};
    JournalWindow(JournalModel& model, const NumberFormat& format, QWidget* parent, Bare);
    static const std::array<void (JournalWindow::*)(), 5> makingSteps;
    void makeRows();
    void makeStatistics();
    void makeCommands();
    void layOut();
    void followModel();

    QAction* command(const char* caption, const char* name, QKeySequence shortcut = {});
    QPushButton* buttonFor(QAction* action);
    QMenuBar* menuBar();
    bool open(const OpenedFile& file);
    QString suggestedPath() const;
    QByteArray csvBytes() const;
    void showStatistics();
    void chooseChartQuantity(int statisticsRow);
    void showChart();
    void updateCommands();

    JournalModel& model_;
    NumberFormat format_;
    QString lastPath_;
    QTableView* rowsView_ = nullptr;
    QComboBox* confidenceBox_ = nullptr;
    QBoxLayout* statisticsBar_ = nullptr;
    QBoxLayout* buttons_ = nullptr;
    bool narrow_ = false;
    QTableWidget* statisticsView_ = nullptr;
    QLabel* failuresLabel_ = nullptr;
    QLabel* keepingLabel_ = nullptr;
    QAction* deleteRows_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* save_ = nullptr;
    QAction* open_ = nullptr;
    QAction* clear_ = nullptr;
    QLabel* grossErrorsLabel_ = nullptr;
    SeriesChart* chart_ = nullptr;
    SuspectCellDelegate* marks_ = nullptr;
    QAction* copyChart_ = nullptr;
    // The statistics' columns as last shown, for the chart of the quantity chosen.
    struct ChartColumn {
        StatisticsTable::Column column;
        QString grossError;
    };
    QList<ChartColumn> columns_;
    MeasurementField chartQuantity_ = MeasurementField::Tt;
};

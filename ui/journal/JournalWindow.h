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

class JournalModel;
class QAction;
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
    // Asks for a journal file and reads it into the journal (see journalOpening::open).
    void openWithDialog();
    // Reads the journal file at `path` into the journal; true once rows are added.
    bool openFrom(const QString& path);
    // Why the journal is not being kept, under the statistics; nothing while it is.
    void showKeepingFailure(const QString& failure);

private:
    QAction* command(const char* caption, const char* name, QKeySequence shortcut = {});
    QPushButton* buttonFor(QAction* action);
    QMenuBar* menuBar();
    QString suggestedPath() const;
    QByteArray csvBytes() const;
    void showStatistics();
    void chooseChartQuantity(int statisticsRow);
    void showChart();
    void updateCommands();

    JournalModel& model_;
    NumberFormat format_;
    QString lastPath_;
    QTableView* rowsView_;
    QComboBox* confidenceBox_;
    QTableWidget* statisticsView_;
    QLabel* failuresLabel_;
    QLabel* keepingLabel_;
    QAction* deleteRows_;
    QAction* undo_;
    QAction* copy_;
    QAction* save_;
    QAction* open_;
    QAction* clear_;
    QLabel* grossErrorsLabel_ = new QLabel(this);
    SeriesChart* chart_ = new SeriesChart(format_, this);
    SuspectCellDelegate* marks_ = new SuspectCellDelegate(this);
    QAction* copyChart_ =
        command("Копировать &график серии", "копироватьГрафикСерии", QKeySequence::Copy);
    // The statistics' columns as last shown, for the chart of the quantity chosen.
    struct ChartColumn {
        StatisticsTable::Column column;
        QString grossError;
    };
    QList<ChartColumn> columns_;
    MeasurementField chartQuantity_ = MeasurementField::Tt;
};

#pragma once

#include "NumberFormat.h"
#include "Statistics.h"

#include <QKeySequence>
#include <QString>
#include <QWidget>

class JournalModel;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

// "Журнал измерений": the journal's rows, their statistics at the chosen P under them, and
// the commands on the rows: delete (several at once) and undo, copy for a report, save as
// CSV, clear. A window of its own beside the main window, not modal.
class JournalWindow : public QWidget {
    Q_OBJECT

public:
    JournalWindow(JournalModel& model, const NumberFormat& format, QWidget* parent = nullptr);

    Confidence confidence() const;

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

private:
    QAction* command(const char* caption, const char* name, QKeySequence shortcut = {});
    QPushButton* buttonFor(QAction* action);
    QString suggestedPath() const;
    QByteArray csvBytes() const;
    void showStatistics();
    void updateCommands();

    JournalModel& model_;
    NumberFormat format_;
    QString lastPath_;
    QTableView* rowsView_;
    QComboBox* confidenceBox_;
    QTableWidget* statisticsView_;
    QLabel* failuresLabel_;
    QAction* deleteRows_;
    QAction* undo_;
    QAction* copy_;
    QAction* save_;
    QAction* clear_;
};

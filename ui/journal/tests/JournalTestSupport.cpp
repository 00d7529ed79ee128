/*
 * Works the main window and the journal through their widgets, and reads the journal's tables back
 * as lists of strings. A test shows the main window, calculates, opens the journal and then reads
 * it. The waiting differs by platform: under xcb the window manager's answer is awaited, elsewhere
 * the activation is forced at once. The waits report a timeout by returning false, and the readers
 * do not wait at all.
 */
#include "JournalTestSupport.h"

#include "JournalWindow.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

QList<Inputs> knownSeries() {
    return {{"4", "1,9", "3", "4", "10"},
            {"4", "2", "3", "4", "9,5"},
            {"4", "2,1", "3", "4", "10,5"},
            {"4", "2", "3", "4", "10"},
            {"4", "2,05", "3", "4", "10"}};
}

QString withPoints(QString text) {
    // The digits are looked at but not consumed, so "0,95, n = 5" becomes "0.95, n = 5": the
    // second comma has a blank after it and stays.
    static const QRegularExpression decimalComma("(?<=\\d),(?=\\d)");
    return text.replace(decimalComma, ".");
}

QStringList withPoints(const QStringList& texts) {
    QStringList changed;
    for (const QString& text : texts)
        changed << withPoints(text);
    return changed;
}

void calculate(MainWindow& window, const Inputs& inputs) {
    // In the order of Inputs, which must hold five texts: the loop indexes it without asking its
    // size.
    const char* const names[] = {"ind", "x", "k", "a", "at"};
    for (int i = 0; i < 5; ++i)
        field(window, names[i])->setText(inputs[i]);
    clickVisible(button(window, "Комманда3"));
}

JournalWindow* openJournal(MainWindow& window) {
    auto* edit = window.findChild<QMenu*>("правка");
    if (!edit)
        return nullptr;
    for (QAction* item : edit->actions())
        if (item->objectName() == "журналИзмерений")
            item->trigger();
    // Null when the menu is missing or triggering the item created no journal, so a test can check
    // the pointer before using it.
    auto* journal = window.findChild<JournalWindow*>();
    if (journal)
        settled(*journal);
    return journal;
}

namespace {

// The X platform's windows are framed, placed and activated by a window manager; the
// offscreen platform and Windows do it themselves, at once.
bool managedWindows() {
    return QGuiApplication::platformName() == "xcb";
}

} // namespace

bool settled(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    if (!managedWindows())
        return true;
    // The frame margins stay null until the manager has framed the window; before that,
    // frameGeometry() equals the bare geometry.
    return QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); });
}

bool showActive(QWidget& window) {
    window.show();
    return activate(window);
}

bool moveFrame(QWidget& window, QPoint at) {
    window.move(at);
    // Compares the frame's corner, not the client area's, because move() places a top-level window
    // by its frame.
    return QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == at; });
}

bool activate(QWidget& window) {
    window.activateWindow();
    // A window manager gives the activation asked for; forced here, it would be taken back.
    if (managedWindows())
        return settled(window);
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

QList<QStringList> shownRows(JournalWindow& journal) {
    auto* view = journal.findChild<QTableView*>("строки");
    QAbstractItemModel* model = view->model();
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The row number lives in the vertical header, not in a column, so the cells that follow
        // are shifted by one against the model's columns.
        QStringList cells{model->headerData(row, Qt::Vertical).toString()};
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

QList<QStringList> shownStatistics(JournalWindow& journal) {
    auto* view = journal.findChild<QTableWidget*>("статистика");
    QList<QStringList> rows;
    QStringList header;
    for (int column = 0; column < view->columnCount(); ++column)
        header << view->horizontalHeaderItem(column)->text();
    rows << header;
    // Every cell must hold an item, those without a figure too, since the item's text is read
    // directly.
    for (int row = 0; row < view->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < view->columnCount(); ++column)
            cells << view->item(row, column)->text();
        rows << cells;
    }
    return rows;
}

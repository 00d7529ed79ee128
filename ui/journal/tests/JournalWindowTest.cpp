/*
 * Drives the journal through the main window as a user does: measurements are typed and
 * calculated, the journal is opened, and its rows, statistics, clipboard copy and CSV are compared
 * with texts worked out beforehand. Tests that need a window build their own ShownWindow, or a
 * KnownSeries with five measurements in it, so that none depends on the rows another left. What
 * the journal exports is parsed back by htmlTables, tabSeparated or csvRecords into lists of rows,
 * the shape in which bothTables collects the widgets' texts, and the two are compared. The widgets
 * and actions are found by object name, which ties these tests to the names the windows give them.
 */
#include "JournalWindow.h"
#include "FingerTarget.h"
#include "JournalCsv.h"
#include "JournalModel.h"
#include "JournalTestSupport.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The counterpart of commaFormat, for the tests that run under both decimal marks.
const NumberFormat pointFormat{"."};

// The known series as the journal shows it, with decimal commas: x̄ T = 3 x̄ = 6,03; A(t)
// and A(t+T) are the amplitudes, λ = ln(A(t) / A(t+T)), β = λ / T, C = 1 / (L (ω² + β²)).
const QList<QStringList> knownRows = {
    {"1", "4", "1,9", "3", "4", "10", "5,7", "-0,916290731874155", "-0,160752759977922",
     "0,201460936508387"},
    {"2", "4", "2", "3", "4", "9,5", "6", "-0,864997437486605", "-0,144166239581101",
     "0,223732434135674"},
    {"3", "4", "2,1", "3", "4", "10,5", "6,3", "-0,965080896043587", "-0,153187443816442",
     "0,245546979762378"},
    {"4", "4", "2", "3", "4", "10", "6", "-0,916290731874155", "-0,152715121979026",
     "0,223225414413725"},
    {"5", "4", "2,05", "3", "4", "10", "6,15", "-0,916290731874155", "-0,148990362906367",
     "0,23452620101842"},
};

// Only the Δ heading depends on P. The probability comes as text, already with its decimal mark,
// so that "0,99" gives "Δ (P = 0,99)". The commas in "t(P, n−1)" and "Δ/|x̄|, %" are not between
// digits, so withPoints leaves them alone.
QStringList statisticsHeader(const char* probability) {
    return {"Величина",
            "n",
            "Среднее",
            "s",
            "s/√n",
            "t(P, n−1)",
            QString("Δ (P = %1)").arg(probability),
            "Δ/|x̄|, %",
            "Результат"};
}

// Worked out apart from the program: the means and sample deviations of the texts above,
// t(0,95; 4) = 2,776445 from a table of Student's distribution, each figure to four
// significant digits, the result lines rounded by hand: Δ to one significant digit, to two
// where its leading digit is 1 or 2 (0,2763 → 0,28; 0,0203 → 0,020), the mean to the same place.
const QList<QStringList> knownStatistics = {
    statisticsHeader("0,95"),
    {"L", "5", "4", "0", "0", "2,776", "0", "0", "L = (4 ± 0), P = 0,95, n = 5"},
    {"x", "5", "2,01", "0,07416", "0,03317", "2,776", "0,09208", "4,581",
     "x = (2,01 ± 0,09), P = 0,95, n = 5"},
    {"k", "5", "3", "0", "0", "2,776", "0", "0", "k = (3 ± 0), P = 0,95, n = 5"},
    {"A(t)", "5", "4", "0", "0", "2,776", "0", "0", "A(t) = (4 ± 0), P = 0,95, n = 5"},
    {"A(t+T)", "5", "10", "0,3536", "0,1581", "2,776", "0,439", "4,39",
     "A(t+T) = (10,0 ± 0,4), P = 0,95, n = 5"},
    {"T", "5", "6,03", "0,2225", "0,0995", "2,776", "0,2763", "4,581",
     "T = (6,03 ± 0,28), P = 0,95, n = 5"},
    {"λ", "5", "-0,9158", "0,03539", "0,01583", "2,776", "0,04394", "4,799",
     "λ = (−0,92 ± 0,04), P = 0,95, n = 5"},
    {"β", "5", "-0,152", "0,006102", "0,002729", "2,776", "0,007577", "4,986",
     "β = (−0,152 ± 0,008), P = 0,95, n = 5"},
    {"C", "5", "0,2257", "0,01635", "0,007312", "2,776", "0,0203", "8,995",
     "C = (0,226 ± 0,020), P = 0,95, n = 5"},
};

// Extends the shared withPoints to whole tables. The call inside reaches the overload for a
// QStringList through argument-dependent lookup, because this function's name hides the global
// ones within the unnamed namespace. An empty row stays empty.
QList<QStringList> withPoints(const QList<QStringList>& rows) {
    QList<QStringList> changed;
    for (const QStringList& row : rows)
        changed << withPoints(row);
    return changed;
}

// The base of KnownSeries: its constructor has finished, with the window shown, before the derived
// one begins to type into the fields.
struct ShownWindow {
    explicit ShownWindow(const NumberFormat& format = commaFormat) : window(format) {
        showActive(window);
    }
    // Holds the format's effect for the whole test; the journal opened from it lives no longer
    // than this window.
    MainWindow window;
};

// A window with the known series calculated and the journal open.
struct KnownSeries : ShownWindow {
    explicit KnownSeries(const NumberFormat& format = commaFormat) : ShownWindow(format) {
        // The rows are calculated before the journal exists on the screen, so the tests built on
        // this also rely on the main window recording them by itself. The inputs must be in the
        // window's own decimal mark, hence the change to points: "9,5" is typed as "9.5" under
        // pointFormat.
        for (const Inputs& inputs : knownSeries())
            calculate(window, format.decimalSeparator == "," ? inputs : withPoints(inputs));
        journal = openJournal(window);
    }
    // A child of the main window, which owns it: not deleted here, and valid as long as `window`
    // is.
    JournalWindow* journal;
};

// The journal must hold a view of this object name. The reference returned spares the callers a
// check for null.
QTableView& rowsView(JournalWindow& journal) {
    return *journal.findChild<QTableView*>("строки");
}

// The cast relies on the view showing the JournalModel directly. A sorting or filtering proxy set
// between the two would have to be unwrapped here first.
JournalModel& modelOf(JournalWindow& journal) {
    return *static_cast<JournalModel*>(rowsView(journal).model());
}

// The commands' buttons bear the same object names as their actions, and the type asked for tells
// them apart. The names are Cyrillic, so the literal is decoded as UTF-8. The result is null when
// there is no such action.
QAction* action(QWidget& widget, const char* name) {
    return widget.findChild<QAction*>(QString::fromUtf8(name));
}

// Replaces the selection with these rows, counted from 0: {1, 3} are the rows shown as 2 and 4.
// After the clearing each row is added with Select, not ClearAndSelect, so that rows apart from
// each other stay selected together; the Rows flag widens the one index to the whole row.
void selectRows(JournalWindow& journal, std::initializer_list<int> rows) {
    QTableView& view = rowsView(journal);
    view.clearSelection();
    for (int row : rows)
        view.selectionModel()->select(view.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The journal numbers its rows by position, so what is left after a deletion is expected under new
// numbers: knownRows[2], shown as "3", becomes "2" once the row before it is gone. The list is
// taken by value, and the constants keep their own numbers.
QList<QStringList> rowsNumbered(QList<QStringList> rows) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i][0] = QString::number(i + 1);
    return rows;
}

// The cells of every table of an HTML text, a blank row between two tables.
QList<QStringList> htmlTables(const QString& html) {
    // Qt's rich text reader stands in for the program that the copy is pasted into: only what it
    // recognises as a table and its cells counts, not the way the HTML is written.
    QTextDocument document;
    document.setHtml(html);
    QList<QStringList> rows;
    // The direct children of the root frame come in the document's order. A table nested in a cell
    // would not be visited on its own.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        // Set before the second table, not after the first, so that no blank row trails the last
        // one. This matches the empty row bothTables puts between its two.
        if (!rows.isEmpty())
            rows << QStringList();
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // The selection from the cell's first position to its last yields the plain text
                // without the formatting.
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << cursor.selectedText();
            }
            rows << cells;
        }
    }
    return rows;
}

// The lines of tab-separated text split into cells; an empty line is an empty row.
QList<QStringList> tabSeparated(const QString& text) {
    QList<QStringList> rows;
    // Splitting gives one part more than there are line feeds: "a\tb\n" becomes "a\tb" and an
    // empty string. That last part is the end of the final line and not a row, so it is dropped.
    // Even an empty text gives one part, so last() has something to return.
    QStringList lines = text.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    // Splitting an empty line at tabs would give a row of one empty cell, which does not equal the
    // empty row expected between the tables.
    for (const QString& line : lines)
        rows << (line.isEmpty() ? QStringList() : line.split('\t'));
    return rows;
}

// Reads CSV as RFC 4180 writes it: records ended by CR LF, fields in double quotes where
// they hold the separator, quotes or line breaks, a quote doubled inside. An empty line is
// an empty record.
QList<QStringList> csvRecords(const QString& text, QChar separator) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    // Inside quotes separators and line breaks are plain characters; only a quote has a meaning
    // there.
    bool quoted = false;
    // Tells a field that is present but empty from no field at all, which the text in `field`
    // cannot do, being empty in both cases.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Looks one character ahead, since a quote inside a quoted field either stands for
            // itself, when doubled, or closes the field. From "12"" x" in its quotes the reader
            // gets 12" x; the second quote of the pair is skipped, or it would close the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            // Without this a record made of a lone pair of quotes would read as an empty record
            // instead of one empty field.
            fieldStarted = true;
        } else if (c == separator) {
            record << field;
            field.clear();
            // A separator promises another field, even if nothing follows it: "a;" before the
            // line's end reads as two fields, the second empty.
            fieldStarted = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // On an empty line neither condition holds, so the record goes in with no fields,
            // equal to the empty QStringList of bothTables.
            if (fieldStarted || !field.isEmpty())
                record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
            ++i;
        } else {
            // A CR or LF outside quotes that is not part of a CR LF pair lands in the field's
            // text. A wrong line end in the file thus shows as a difference in the comparison and
            // is not passed over.
            field += c;
        }
    }
    // Keeps a last record that has no CR LF after it. When the text ends with CR LF both
    // conditions are false, and no extra record appears.
    if (fieldStarted || !field.isEmpty())
        records << (record << field);
    return records;
}

// Builds what an export should hold from the texts the widgets show at the moment of the call.
// shownRows gives no header, so the first table's is written out here; shownStatistics brings its
// own. The journal's first row is therefore at index 1.
QList<QStringList> bothTables(JournalWindow& journal) {
    QList<QStringList> rows{QStringList{"№", "L", "x", "k", "A(t)", "A(t+T)", "T", "λ", "β", "C"}};
    rows << shownRows(journal) << QStringList() << shownStatistics(journal);
    return rows;
}

// Opened without the text flag, so that CR LF reaches the checks unchanged on Windows too. A file
// that cannot be opened gives no bytes, and the comparison that follows fails on them.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data
// supplies the rows for the test of the same name. No member carries state from one test to the
// next.
class JournalWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The file dialog as Qt draws it, which a test can answer, on every platform.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    // Runs before each test and each of its data rows, so that a copy that put nothing on the
    // clipboard cannot pass with what an earlier one left there.
    void init() { QGuiApplication::clipboard()->clear(); }

    void eachSuccessfulCalculateAddsARowAndAFailingOneNone() {
        ShownWindow shown;
        // Recorded before the journal is first opened, as the fields show the texts.
        calculate(shown.window, {"4", " 2,0 ", "3", "4", "10"});
        {
            // The answerer has to exist before the button is pressed, because a modal box holds up
            // the call until it is closed. The inner scope ends its work before the next case
            // makes another.
            MessageBoxAnswerer answerer;
            calculate(shown.window, {"4", "2", "3", "4", "0"}); // λ divides by zero
            QCOMPARE(answerer.texts.size(), 1);
        }
        {
            MessageBoxAnswerer answerer;
            calculate(shown.window, {"L", "2", "3", "4", "10"}); // fails at C, T λ β written
            QCOMPARE(answerer.texts.size(), 1);
        }
        JournalWindow* journal = openJournal(shown.window);
        QVERIFY(journal);
        QVERIFY(journal->isVisible());
        QCOMPARE(journal->windowTitle(), QString("Журнал измерений"));
        // The number is 1 and the blanks around "2,0" are kept: the row holds the texts as typed,
        // and the two failures after it leave neither a row nor a gap. C is taken from the main
        // window's field, so this row tests the recording and not the arithmetic.
        const QStringList first{"1",
                                "4",
                                " 2,0 ",
                                "3",
                                "4",
                                "10",
                                "6",
                                "-0,916290731874155",
                                "-0,152715121979026",
                                field(shown.window, "c")->text()};
        QCOMPARE(shownRows(*journal), QList<QStringList>{first});

        // With the journal open, rows come as the button is pressed.
        calculate(shown.window, {"4", "2,1", "3", "4", "10,5"});
        QCOMPARE(shownRows(*journal).size(), 2);
        // These inputs are the third of the known series, so its row is expected with the number
        // alone changed.
        QStringList second = knownRows[2];
        second[0] = "2";
        QCOMPARE(shownRows(*journal)[1], second);
    }

    void rowsDeletedTogetherComeBackWithUndo() {
        KnownSeries series;
        JournalWindow& journal = *series.journal;
        QAction* undo = action(journal, "отменитьУдаление");
        QVERIFY(!undo->isEnabled());
        QVERIFY(!button(journal, "удалитьСтроки")->isEnabled());

        // Rows that do not touch, so that undoing must put each back in its own place and not
        // insert them as one block.
        selectRows(journal, {1, 3});
        QVERIFY(button(journal, "удалитьСтроки")->isEnabled());
        QVERIFY(activate(journal));
        rowsView(journal).setFocus();
        QTest::keyClick(&rowsView(journal), Qt::Key_Delete);
        QCOMPARE(shownRows(journal), rowsNumbered({knownRows[0], knownRows[2], knownRows[4]}));
        // Row 0 is the header and L, x, k, A(t) and A(t+T) take 1 to 5, which makes T row 6;
        // column 1 is n. Two of five measurements deleted leave 3.
        QCOMPARE(shownStatistics(journal)[6][1], QString("3")); // n of T
        QVERIFY(undo->isEnabled());

        // The context menu holds the deletion too; two deletions undone, the latest first.
        QCOMPARE(rowsView(journal).contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(rowsView(journal).actions().contains(action(journal, "удалитьСтроки")));
        QVERIFY(rowsView(journal).actions().contains(undo));
        selectRows(journal, {0});
        action(journal, "удалитьСтроки")->trigger();
        QCOMPARE(shownRows(journal), rowsNumbered({knownRows[2], knownRows[4]}));
        QTest::keyClick(&rowsView(journal), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownRows(journal), rowsNumbered({knownRows[0], knownRows[2], knownRows[4]}));
        // A row added meanwhile stays last.
        calculate(series.window, knownSeries()[0]);
        clickVisible(button(journal, "отменитьУдаление"));
        // The first deletion is undone last: the rows shown at first as 2 and 4 return between the
        // others, and the measurement calculated in between is sixth, after them.
        QCOMPARE(shownRows(journal), rowsNumbered(knownRows + QList<QStringList>{knownRows[0]}));
        // Both deletions are used up, and the row calculated meanwhile has not become a step to
        // undo.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(shownStatistics(journal)[6][1], QString("6"));
    }

    void clearingAsksFirstAndCanBeUndone() {
        KnownSeries series;
        JournalWindow& journal = *series.journal;
        {
            // The answer is the text of the button to press. Cancelling comes first, while there
            // are still rows whose survival can be checked.
            ModalAnswerer answerer({"Отмена"});
            clickVisible(button(journal, "очиститьЖурнал"));
            QVERIFY(answerer.done());
            QCOMPARE(answerer.texts, QStringList{"Удалить все строки журнала (5)? Вернуть их "
                                                 "можно командой «Отменить удаление» (Ctrl+Z)."});
        }
        QCOMPARE(shownRows(journal), knownRows);
        {
            ModalAnswerer answerer({"Очистить"});
            clickVisible(button(journal, "очиститьЖурнал"));
            QVERIFY(answerer.done());
        }
        QVERIFY(shownRows(journal).isEmpty());
        // With no values n is still a figure, "0", while the mean and all that rests on it are
        // dashes. The empty cells of a failed column mean something else.
        QCOMPARE(shownStatistics(journal)[6],
                 QStringList({"T", "0", "—", "—", "—", "—", "—", "—", "—"}));
        QVERIFY(!button(journal, "очиститьЖурнал")->isEnabled());
        QVERIFY(activate(journal));
        // Sent to the journal itself and not to its rows, so the shortcut has to work wherever in
        // the window the focus is.
        QTest::keyClick(&journal, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownRows(journal), knownRows);
    }

    void statisticsOfAKnownSeries_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("decimal comma") << ",";
        QTest::newRow("decimal point") << ".";
    }
    void statisticsOfAKnownSeries() {
        QFETCH(QString, separator);
        const bool comma = separator == ",";
        KnownSeries series(comma ? commaFormat : pointFormat);
        QCOMPARE(shownRows(*series.journal), comma ? knownRows : withPoints(knownRows));
        // The row of T shows how the figures hang together. The mean is 30,15 / 5 = 6,03; the
        // squared deviations add up to 0,198, so s = √(0,198 / 4) = 0,2225 and s/√5 = 0,0995.
        // Times 2,776 this gives Δ = 0,2763, which is 4,581 % of the mean and is rounded to 0,28
        // in the result line.
        QCOMPARE(shownStatistics(*series.journal),
                 comma ? knownStatistics : withPoints(knownStatistics));
        QComboBox* probability = series.journal->findChild<QComboBox*>("вероятность");
        QStringList offered;
        for (int i = 0; i < probability->count(); ++i)
            offered << probability->itemText(i);
        // withPoints brings the labels to points, and the replacement then sets the mark under
        // test, so one list serves both data rows.
        QCOMPARE(offered,
                 withPoints(QStringList{"0,90", "0,95", "0,99"}).replaceInStrings(".", separator));
        // 0,95 is what the journal opens with; the known statistics hold for that choice only.
        QCOMPARE(probability->currentText(), "0" + separator + "95");
        // The label of failures takes no room while there is nothing to report.
        QVERIFY(series.journal->findChild<QLabel*>("ошибкиСтатистики")->isHidden());
    }

    void choosingPChangesTheIntervals_data() {
        // The position in the list of P: 0 for 0,90 and 2 for 0,99. Position 1 is the default,
        // which statisticsOfAKnownSeries covers.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("period");
        QTest::addColumn<QStringList>("capacitance");
        // t(0,90; 4) = 2,131847 and t(0,99; 4) = 4,604095.
        QTest::newRow("0,90")
            << 0 << statisticsHeader("0,90")
            << QStringList{"T",      "5",      "6,03",
                           "0,2225", "0,0995", "2,132",
                           "0,2121", "3,518",  "T = (6,03 ± 0,21), P = 0,90, n = 5"}
            << QStringList{"C",       "5",        "0,2257",
                           "0,01635", "0,007312", "2,132",
                           "0,01559", "6,907",    "C = (0,226 ± 0,016), P = 0,90, n = 5"};
        // The wider interval also changes the rounding. Δ of T is 4,604 · 0,0995 = 0,4581, whose
        // leading digit 4 leaves one digit, 0,5, and so the mean is written 6,0. At P = 0,90 Δ =
        // 0,2121 begins with 2, keeps two digits, 0,21, and the mean stays 6,03.
        QTest::newRow("0,99") << 2 << statisticsHeader("0,99")
                              << QStringList{"T",      "5",      "6,03",
                                             "0,2225", "0,0995", "4,604",
                                             "0,4581", "7,597",  "T = (6,0 ± 0,5), P = 0,99, n = 5"}
                              << QStringList{
                                     "C",       "5",        "0,2257",
                                     "0,01635", "0,007312", "4,604",
                                     "0,03367", "14,92",    "C = (0,23 ± 0,03), P = 0,99, n = 5"};
    }
    void choosingPChangesTheIntervals() {
        QFETCH(int, choice);
        QFETCH(QStringList, header);
        QFETCH(QStringList, period);
        QFETCH(QStringList, capacitance);
        KnownSeries series;
        series.journal->findChild<QComboBox*>("вероятность")->setCurrentIndex(choice);
        const QList<QStringList> shown = shownStatistics(*series.journal);
        QCOMPARE(shown[0], header);
        // The rows of T and C, counted with the header as row 0. The mean and s in them do not
        // depend on P; t, Δ, the percentage and the result line do.
        QCOMPARE(shown[6], period);
        QCOMPARE(shown[9], capacitance);
        // The copy follows the choice.
        clickVisible(button(*series.journal, "копироватьЖурнал"));
        QVERIFY(QGuiApplication::clipboard()->text().contains(period.last()));
    }

    void aSingleRowHasNoInterval() {
        ShownWindow shown;
        calculate(shown.window, knownSeries()[0]);
        JournalWindow* journal = openJournal(shown.window);
        // One value has a mean, but s divides by n − 1, which is 0 here, so s and the figures
        // derived from it are dashes.
        QCOMPARE(shownStatistics(*journal)[6],
                 QStringList({"T", "1", "5,7", "—", "—", "—", "—", "—", "—"}));
    }

    void aColumnThatFailsIsNamedAndShowsNoFigures_data() {
        // Two ways of counting meet in these columns: `quantity` is the index into a row's texts,
        // while `shownRow` is the row of the statistics with the header as 0.
        QTest::addColumn<int>("quantity"); // a MeasurementField
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("message");
        QTest::newRow("another locale's grouping")
            << int(MeasurementField::Tt) << QStringList{"6", "1.234,5", "6"} << 6 << "T"
            << "Статистика «T» не подсчитана: в строке 2 записано не число.";
        QTest::newRow("empty text")
            << int(MeasurementField::X) << QStringList{"2", "2", ""} << 2 << "x"
            << "Статистика «x» не подсчитана: в строке 3 записано не "
               "число.";
        // MeasurementField::L is the quantity λ, in row 7, and not the input headed "L", which is
        // in row 1. The text has the form of a number but is too large for a double, hence a
        // message other than "не число".
        QTest::newRow("beyond the range")
            << int(MeasurementField::L) << QStringList{"1", "1e999", "1"} << 7 << "λ"
            << "Статистика «λ» не подсчитана: в строке 2 записано число вне допустимого "
               "диапазона.";
        // Each value fits a double, whose largest is about 1,798e308, but the statistics do not.
        // The mean is about 0,567e308, and the second value lies about 2,27e308 from it. No single
        // row is to blame, so the message names none.
        QTest::newRow("a deviation beyond the range")
            << int(MeasurementField::C) << QStringList{"1,7e308", "-1,7e308", "1,7e308"} << 9 << "C"
            << "Статистика «C» не подсчитана: переполнение.";
    }
    void aColumnThatFailsIsNamedAndShowsNoFigures() {
        QFETCH(int, quantity);
        QFETCH(QStringList, texts);
        QFETCH(int, shownRow);
        QFETCH(QString, symbol);
        QFETCH(QString, message);
        ShownWindow shown;
        JournalWindow* journal = openJournal(shown.window);
        // Rows as a Calculate gives them, one text changed.
        calculate(shown.window, knownSeries()[0]);
        // A copy, not a reference: the model is emptied on the next line, and the row must outlive
        // that. Starting from a calculated row leaves the other eight texts valid, so only the
        // quantity under test can fail.
        const JournalRow measured = modelOf(*journal).rows().last();
        modelOf(*journal).clear();
        for (const QString& text : texts) {
            JournalRow row = measured;
            // The enumerator's value is the index into the row's texts, which do not include the
            // row's number.
            row.texts[static_cast<std::size_t>(quantity)] = text;
            modelOf(*journal).append(row);
        }
        auto* failures = journal->findChild<QLabel*>("ошибкиСтатистики");
        QVERIFY(!failures->isHidden());
        QCOMPARE(failures->text(), message);
        const QList<QStringList> statistics = shownStatistics(*journal);
        QCOMPARE(statistics[shownRow].first(), symbol);
        // The eight cells after the symbol are empty and not "—", which would say that the series
        // is too short.
        QCOMPARE(statistics[shownRow].mid(1), QStringList(8, QString()));
        // The other columns keep their statistics.
        for (int row = 1; row < statistics.size(); ++row)
            if (row != shownRow)
                QCOMPARE(statistics[row][1], QString::number(texts.size()));
    }

    void theCopyReadsBackAsTheTablesShown() {
        KnownSeries series;
        clickVisible(button(*series.journal, "копироватьЖурнал"));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // Read from the widgets after the copy was made, so the copy is held to what the window
        // shows.
        QList<QStringList> expected = bothTables(*series.journal);
        // Ties the expected tables to the known texts. Without it a journal showing nothing would
        // agree with an equally empty copy.
        QCOMPARE(expected.mid(1, 5), knownRows);
        // The clipboard carries the same two tables twice, as tab-separated text and as HTML, and
        // a program that pastes takes whichever it prefers; neither may differ from the window.
        QCOMPARE(tabSeparated(data->text()), expected);
        QCOMPARE(htmlTables(data->html()), expected);
    }

    void theCsvReadsBack_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<char>("fieldSeparator");
        QTest::newRow("decimal comma") << "," << ';';
        QTest::newRow("decimal point") << "." << ',';
    }
    void theCsvReadsBack() {
        QFETCH(QString, separator);
        QFETCH(char, fieldSeparator);
        const bool comma = separator == ",";
        KnownSeries series(comma ? commaFormat : pointFormat);
        QTemporaryDir folder;
        const QString path = folder.filePath("журнал.csv");
        QVERIFY(series.journal->saveTo(path));

        const QByteArray bytes = contentsOf(path);
        // The UTF-8 byte order mark. It is checked on the bytes and cut off before decoding, or it
        // would become part of the first field, "№".
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        QVERIFY(text.endsWith("\r\n"));
        // Looks for a line feed with anything but a carriage return before it. None of the cells
        // holds a line break, so every line feed in the file must end a record.
        QVERIFY(!text.contains(QRegularExpression("[^\r]\n")));
        QCOMPARE(csvRecords(text, fieldSeparator), bothTables(*series.journal));
        // A result line holds commas: quoted where they separate fields, as they are else.
        const QString line = shownStatistics(*series.journal)[6].last();
        // "T = (6.03 ± 0.28), P = 0.95, n = 5" holds commas even under a decimal point, where the
        // comma also separates the fields, so it must be quoted. Under a decimal comma the
        // separator is ";" and the line stands bare.
        QCOMPARE(text.contains('"' + line + '"'), !comma);
        QVERIFY(text.contains(line));
    }

    void csvFieldsAreQuotedWhereNeeded_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "6,03" << ';' << "6,03";
        QTest::newRow("the separator") << "6,03" << ',' << "\"6,03\"";
        QTest::newRow("the other separator") << "a;b" << ',' << "a;b";
        QTest::newRow("a quote") << "12\" x" << ';' << "\"12\"\" x\"";
        QTest::newRow("a line break") << "a\nb" << ';' << "\"a\nb\"";
        QTest::newRow("a carriage return") << "a\rb" << ';' << "\"a\rb\"";
        QTest::newRow("blanks kept") << " 2 " << ';' << " 2 ";
        QTest::newRow("empty") << "" << ';' << "";
    }
    void csvFieldsAreQuotedWhereNeeded() {
        QFETCH(QString, cell);
        QFETCH(char, separator);
        QFETCH(QString, written);
        reportTable::Table table;
        table.header = QStringList{"a", "b"};
        // The cell under test comes first and a plain one after it, so that a field ended in the
        // wrong place also spoils its neighbour.
        table.rows << QStringList{cell, "z"};
        const QByteArray bytes = journalCsv::text({table}, separator);
        // Compares the exact text, since the reader below would accept quotes where none are
        // needed.
        QCOMPARE(QString::fromUtf8(bytes), QString("\xEF\xBB\xBF") + "a" + separator + "b\r\n" +
                                               written + separator + "z\r\n");
        // The reverse way: whatever the cell holds, line breaks and quotes included, must come
        // back unchanged and still as one field.
        QCOMPARE(csvRecords(QString::fromUtf8(bytes.mid(3)), separator),
                 QList<QStringList>({{"a", "b"}, {cell, "z"}}));
    }

    void theCsvSeparatorFollowsTheDecimalMark() {
        QCOMPARE(journalCsv::separator(commaFormat), QChar(';'));
        QCOMPARE(journalCsv::separator(pointFormat), QChar(','));
        // A decimal mark that is neither comma nor point does not clash with a comma between
        // fields, so the comma stays.
        QCOMPARE(journalCsv::separator(NumberFormat{"٫"}), QChar(','));
    }

    void savingThroughTheDialog() {
        KnownSeries series;
        QTemporaryDir folder;
        const QString path = folder.filePath("серия.csv");
        {
            ModalAnswerer answerer({""}); // cancelled
            clickVisible(button(*series.journal, "сохранитьЖурнал"));
            QVERIFY(answerer.done());
        }
        QVERIFY(!QFile::exists(path));
        // The dialog has taken the activation, and the shortcut below reaches only an active
        // window.
        QVERIFY(activate(*series.journal));
        {
            ModalAnswerer answerer({folder.filePath("серия")}); // the suffix added
            QTest::keyClick(series.journal, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(answerer.done());
        }
        QVERIFY(QFile::exists(path));
        // The decimal mark is a comma here, so the fields are parted by ";".
        QCOMPARE(csvRecords(QString::fromUtf8(contentsOf(path).mid(3)), ';'),
                 bothTables(*series.journal));
        // Saving through the dialog counts as an export of the rows; the failed save in the next
        // test must leave this flag set.
        QVERIFY(!modelOf(*series.journal).hasUnexportedRows());
    }

    void aFailedSaveSaysWhyAndLeavesTheFileAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such folder") << "нет/журнал.csv";
        QTest::newRow("a folder") << "папка";
    }
    void aFailedSaveSaysWhyAndLeavesTheFileAsItWas() {
        QFETCH(QString, name);
        KnownSeries series;
        QTemporaryDir folder;
        // Serves both data rows: it is the target that cannot be written as a file, and the only
        // entry the temporary folder may hold afterwards.
        QVERIFY(QDir(folder.path()).mkdir("папка"));
        const QString path = folder.filePath(name);
        // In place before saveTo, which reports its failure in a box and returns only once that is
        // closed.
        MessageBoxAnswerer answerer;
        QVERIFY(!series.journal->saveTo(path));
        QCOMPARE(answerer.texts.size(), 1);
        const QString prefix =
            "Журнал не сохранён в файл «" + QDir::toNativeSeparators(path) + "»: ";
        QVERIFY2(answerer.texts[0].startsWith(prefix), qPrintable(answerer.texts[0]));
        // More than one character has to follow the prefix, so a full stop alone does not pass for
        // a reason.
        QVERIFY(answerer.texts[0].size() > prefix.size() + 1); // the reason
        // Neither the file asked for nor a temporary one may be left behind by the attempt.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"папка"});
        QVERIFY(modelOf(*series.journal).hasUnexportedRows());
    }

    void opensBesideTheMainWindow() {
        ShownWindow shown;
        const QRect screen = shown.window.screen()->availableGeometry();
        // Away from the corner, so that the journal's top matching the main window's is not just
        // both lying at the screen's edge.
        QVERIFY(moveFrame(shown.window, screen.topLeft() + QPoint(40, 30)));
        JournalWindow* journal = openJournal(shown.window);
        QVERIFY(settled(*journal));
        const QRect main = shown.window.frameGeometry();
        const QRect beside = journal->frameGeometry();
        // QRect::right() is the last pixel inside: a frame at 40 that is 600 wide ends at 639, and
        // the journal beside it starts at 640. That is why 1 is added below. The frames are
        // compared, not the contents, since the title bar and borders take room too.
        if (main.right() + beside.width() < screen.right()) {
            QCOMPARE(beside.left(), main.right() + 1);
            QCOMPARE(beside.top(), main.top());
        } else {
            // Without room on either side it keeps to the screen.
            QVERIFY(beside.left() >= screen.left());
        }
        // A journal taller than the screen cannot lie within it, so this is asked only where it
        // can be met.
        if (beside.height() <= screen.height())
            QVERIFY(screen.contains(beside));
        if (beside.left() > main.right() || beside.right() < main.left())
            QVERIFY(!beside.intersects(main));
    }

    void onANarrowTouchScreenItsCommandsComeInColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // A phone's 360 CSS px less the page's margins and the window's frame; narrower.
        QTest::newRow("two") << 330 << 2;
        QTest::newRow("one") << 240 << 1;
    }
    void onANarrowTouchScreenItsCommandsComeInColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        KnownSeries series;
        JournalWindow& journal = *series.journal;
        // Makes sure that the width is a real constraint: if the usual layout fitted into it, the
        // checks below would prove nothing about fitWidth.
        QVERIFY(journal.minimumSizeHint().width() > width);
        // Must come before the resize, because a window cannot be made narrower than the minimum
        // its layout asks for.
        journal.fitWidth(width);
        journal.resize(width, journal.height());
        QTRY_COMPARE(journal.width(), width);
        QApplication::processEvents();

        // The order matters: the five buttons stand in the order they are read in, and the loop on
        // reading order below covers just those. The choice of P comes last and is checked for
        // place, height and overlap only.
        QList<QWidget*> targets;
        for (const char* name : {"удалитьСтроки", "отменитьУдаление", "копироватьЖурнал",
                                 "сохранитьЖурнал", "очиститьЖурнал"})
            targets << button(journal, name);
        targets << journal.findChild<QComboBox*>("вероятность");
        for (int at = 0; at < targets.size(); ++at) {
            const QRect place = targets[at]->geometry();
            QVERIFY2(journal.rect().contains(place), qPrintable(targets[at]->objectName()));
            QVERIFY(place.height() >= fingerTarget::height);
            // Each control is compared with those before it, which covers every pair once.
            for (int other = 0; other < at; ++other)
                QVERIFY(!place.intersects(targets[other]->geometry()));
        }
        // Every quantity of the statistics in sight above their sideways scroll bar.
        auto& statistics = *journal.findChild<QTableWidget*>("статистика");
        const QModelIndex last = statistics.model()->index(statistics.rowCount() - 1, 0);
        // The viewport leaves out the scroll bar, so the last row ending within its height is not
        // hidden behind the bar.
        QVERIFY(statistics.visualRect(last).bottom() < statistics.viewport()->height());
        // Read row by row as the focus goes.
        for (int at = 1; at < 5; ++at) {
            // With two columns the buttons 1 and 3 stand beside their predecessors, while 2 and 4
            // begin a new line. With one column the remainder is always 0, and each button begins
            // a line of its own.
            const bool beside = at % columns != 0;
            QCOMPARE(targets[at]->y() == targets[at - 1]->y(), beside);
            QCOMPARE(targets[at]->x() > targets[at - 1]->x(), beside);
        }

        // The commands work as before.
        selectRows(journal, {0});
        clickVisible(button(journal, "удалитьСтроки"));
        QCOMPARE(shownRows(journal).size(), 4);
    }

    void openingLeavesTheMainWindowAsItWas() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        const QRect geometry = shown.window.geometry();
        // The controls that Tab visits from Комманда1 round to it again.
        const auto tabOrder = [&] {
            activate(shown.window);
            button(shown.window, "Комманда1")->setFocus();
            QStringList names;
            // Sixteen presses are one round of the main window's controls, as the check of
            // order.last() confirms. A control added to the Tab order changes this number.
            for (int i = 0; i < 16; ++i) {
                // Sent to whatever has the focus at that moment, since each press moves it on.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                names << QApplication::focusWidget()->objectName();
            }
            return names;
        };
        const QStringList order = tabOrder();
        QCOMPARE(order.last(), QString("Комманда1"));

        // Ctrl+J opens it from the main window; so do "Правка" and its access key.
        QTest::keyClick(&shown.window, Qt::Key_J, Qt::ControlModifier);
        auto* journal = shown.window.findChild<JournalWindow*>();
        QVERIFY(journal);
        QTRY_VERIFY(journal->isVisible());
        // A window of its own although it is a child of the main window, and not modal, so both
        // can be used side by side.
        QVERIFY(journal->isWindow());
        QCOMPARE(journal->windowModality(), Qt::NonModal);
        journal->close();
        QVERIFY(!journal->isVisible());
        QVERIFY(activate(shown.window));
        // Qt gives a letter's key the code of its capital, for Cyrillic letters as well. The
        // events are sent singly because the text "в" has to be passed along with the key.
        const auto key = Qt::Key(QChar(u'В').unicode());
        QTest::sendKeyEvent(QTest::Press, &shown.window, key, "в", Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, &shown.window, key, "в", Qt::AltModifier);
        // The menu opened by the access key is a popup, which takes the keys from here on, so the
        // next letter goes to it and not to the main window.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::sendKeyEvent(QTest::Press, menu, Qt::Key(QChar(u'Ж').unicode()), "ж",
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, menu, Qt::Key(QChar(u'Ж').unicode()), "ж",
                            Qt::NoModifier);
        QTRY_VERIFY(journal->isVisible());
        // Opened again after being closed, the journal is the same object and not a second window.
        QCOMPARE(shown.window.findChildren<JournalWindow*>().size(), 1);

        QCOMPARE(shown.window.geometry(), geometry);
        // The walk is repeated with the journal open beside the main window, so a control of the
        // journal that slipped into the round would show.
        QCOMPARE(tabOrder(), order);
        // The main window still takes its commands.
        calculate(shown.window, knownSeries()[0]);
        QCOMPARE(field(shown.window, "tt")->text(), QString("5,7"));
        // The rows were empty until now, and one calculation adds one row even after the journal
        // was closed and opened again.
        QCOMPARE(shownRows(*journal).size(), 1);
    }
};

QTEST_MAIN(JournalWindowTest)
#include "JournalWindowTest.moc"

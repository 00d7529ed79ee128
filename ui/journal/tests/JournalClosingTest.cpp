/*
 * Checks when closing the main window asks about the journal and what each answer leads to. The
 * data-driven test brings the journal into a state of Before, closes the window and compares the
 * question, the result of close() and the file written. The other tests close from inside the
 * running event loop or in the middle of a plot. The ModalAnswerer is created before the close
 * begins, because close() waits in its dialogs until they are answered.
 */
#include "JournalTestSupport.h"
#include "JournalWindow.h"
#include "MainWindow.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString question = "В журнале измерений есть строки, которые не скопированы и не "
                         "сохранены. Сохранить журнал перед выходом?";

// A pass through the event loop in the middle of a plot of 2000 samples.
constexpr int midPlot = 400;

// What happens to the journal before the window is closed.
enum class Before {
    NeverOpened,      // rows calculated, the journal never opened
    NoRows,           // opened, nothing calculated
    Unexported,       // rows calculated with the journal open
    OpenedAndHidden,  // opened, rows calculated, the journal's window closed again
    Copied,           // rows copied
    Saved,            // rows saved
    ChangedAfterCopy, // rows copied, then one more calculated
    DeletedAfterSave, // rows saved, then one deleted
    AllDeleted,       // rows calculated, then every one deleted
};

Pixels drawn(MainWindow& window) {
    return drawnPixels(window.findChild<PlotSurface*>()->points());
}

} // namespace

// Makes the enum known to Qt's meta-type system, through which addColumn and QFETCH carry it. The
// macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Before)

class JournalClosingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own dialogs are widgets of this process, so the answerer can find and fill them; a
    // native file dialog would be out of its reach.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void closingAsksOnlyAboutRowsNeitherCopiedNorSaved_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QStringList>("answers"); // "file" stands for a path that saves
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        const QStringList none;
        QTest::newRow("never opened") << Before::NeverOpened << none << false << true;
        QTest::newRow("no rows") << Before::NoRows << none << false << true;
        QTest::newRow("Отмена") << Before::Unexported << QStringList{"Отмена"} << true << false;
        QTest::newRow("Не сохранять")
            << Before::Unexported << QStringList{"Не сохранять"} << true << true;
        QTest::newRow("Сохранить")
            << Before::Unexported << QStringList{"Сохранить", "file"} << true << true;
        QTest::newRow("Сохранить, the dialog cancelled")
            << Before::Unexported << QStringList{"Сохранить", ""} << true << false;
        // The path lies in a folder that does not exist, so the save fails, "OK" dismisses the
        // message about it, and the window stays open with the rows still in it.
        QTest::newRow("Сохранить, the save failing")
            << Before::Unexported << QStringList{"Сохранить", "no folder", "OK"} << true << false;
        QTest::newRow("opened and closed again")
            << Before::OpenedAndHidden << QStringList{"Отмена"} << true << false;
        QTest::newRow("copied") << Before::Copied << none << false << true;
        QTest::newRow("saved") << Before::Saved << none << false << true;
        QTest::newRow("a row after the copy")
            << Before::ChangedAfterCopy << QStringList{"Не сохранять"} << true << true;
        QTest::newRow("a row deleted after the save")
            << Before::DeletedAfterSave << QStringList{"Отмена"} << true << false;
        QTest::newRow("every row deleted") << Before::AllDeleted << none << false << true;
    }
    void closingAsksOnlyAboutRowsNeitherCopiedNorSaved() {
        QFETCH(Before, before);
        QFETCH(QStringList, answers);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QTemporaryDir folder;
        const QString path = folder.filePath("журнал.csv");
        // The real paths are known only here, after the data rows were built. The anchors make the
        // pattern match a whole answer, so the button captions stay as they are.
        answers.replaceInStrings(QRegularExpression("^file$"), path);
        answers.replaceInStrings(QRegularExpression("^no folder$"), folder.filePath("нет/ж.csv"));

        MainWindow window(commaFormat);
        window.show();
        JournalWindow* journal = nullptr;
        // The pointer stays null for NeverOpened; the switch below uses it only in states that
        // have opened the journal.
        if (before != Before::NeverOpened)
            journal = openJournal(window);
        if (before != Before::NoRows)
            for (const Inputs& inputs : knownSeries().mid(0, 3))
                calculate(window, inputs);
        switch (before) {
        case Before::OpenedAndHidden:
            journal->close();
            break;
        case Before::Copied:
        case Before::ChangedAfterCopy:
            // ChangedAfterCopy goes on to calculate a fourth row after three were copied, so the
            // journal again holds something the clipboard has not.
            clickVisible(button(*journal, "копироватьЖурнал"));
            if (before == Before::ChangedAfterCopy)
                calculate(window, knownSeries()[3]);
            break;
        case Before::Saved:
        case Before::DeletedAfterSave:
            // Saved under another name than path, so that the check for path at the end tells only
            // of a save made through the closing question.
            QVERIFY(journal->saveTo(folder.filePath("сохранён.csv")));
            if (before == Before::DeletedAfterSave) {
                // Deletes the second of three rows. The two left are both in the saved file, yet
                // the journal differs from it and the question is expected.
                journal->findChild<QTableView*>("строки")->selectRow(1);
                clickVisible(button(*journal, "удалитьСтроки"));
            }
            break;
        case Before::AllDeleted:
            journal->findChild<QTableView*>("строки")->selectAll();
            clickVisible(button(*journal, "удалитьСтроки"));
            break;
        default:
            break;
        }

        ModalAnswerer answerer(answers);
        QCOMPARE(window.close(), closes);
        QVERIFY(answerer.done());
        // value(0) gives an empty string when no dialog appeared, so a missing question fails the
        // comparison instead of reading beyond the list.
        if (asked)
            QCOMPARE(answerer.texts.value(0), question);
        else
            QCOMPARE(answerer.texts, QStringList());
        QCOMPARE(answerer.texts.filter("unexpected: "), QStringList());
        QCOMPARE(window.isVisible(), !closes);
        if (journal && closes)
            QVERIFY(!journal->isVisible());
        // The file exists exactly when the answers held its path: {"Сохранить", path} writes it,
        // while the answers with the missing folder hold a different path and leave none.
        QCOMPARE(QFile::exists(path), answers.contains(path));
        if (QFile::exists(path))
            QVERIFY(QFile(path).size() > 0);
    }

    // The close is queued with a zero timer so that it happens inside exec(). The loop ends by
    // itself once the last window is gone, so a journal left open would keep it running until the
    // timer below ends it with 1.
    void closingWithTheJournalOpenEndsTheProgramWithExitCodeZero() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        JournalWindow* journal = openJournal(window);
        calculate(window, knownSeries()[0]);
        ModalAnswerer answerer({"Не сохранять"});
        QTimer::singleShot(0, &window, &QWidget::close);
        QTimer hang; // a close that does not end the loop fails instead of hanging
        hang.callOnTimeout([] { QCoreApplication::exit(1); });
        hang.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(answerer.done());
        QVERIFY(!window.isVisible());
        QVERIFY(!journal->isVisible());
    }

    void declinedDuringAPlotThePlotGoesOn() {
        MainWindow window(commaFormat);
        window.show();
        openJournal(window);
        calculate(window, knownSeries()[0]);
        ModalAnswerer answerer({"Отмена"});
        // Starts as true so that the later check for false passes only if the close ran during the
        // plot and was declined.
        bool closed = true;
        DuringPlot close(midPlot, [&] { closed = window.close(); });
        clickVisible(button(window, "Комманда1"));
        QVERIFY(close.fired());
        QVERIFY(answerer.done());
        QVERIFY(!closed);
        QVERIFY(window.isVisible());
        // The click returns when the plot is through, so the pixels can be compared at once: a
        // declined close must leave out none of them.
        QCOMPARE(drawn(window), expectedPlot(initialParameters));
    }

    void answeredDuringNestedPlotsTheyStopAndTheProgramEnds() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        openJournal(window);
        calculate(window, knownSeries()[0]);
        ModalAnswerer answerer({"Не сохранять"});
        // The second click comes at pass 400 and the close at pass 800, so the window is closed
        // while the inner plot runs inside the outer one.
        DuringPlot close(2 * midPlot, [&] { window.close(); });
        DuringPlot inner(midPlot, [&] { clickVisible(button(window, "Комманда1")); });
        // Started from within the event loop, because exec() must already be running for the close
        // to end it.
        QTimer::singleShot(0, &window, [&] { clickVisible(button(window, "Комманда1")); });
        QTimer hang;
        hang.callOnTimeout([] { QCoreApplication::exit(1); });
        hang.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(inner.fired());
        QVERIFY(close.fired());
        QVERIFY(answerer.done());
        QVERIFY(!window.isVisible());
        // Fewer pixels than a full plot show that the plots broke off and did not run to their end
        // behind the closed window.
        QVERIFY(drawn(window).size() < expectedPlot(initialParameters).size());
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(JournalClosingTest)
#include "JournalClosingTest.moc"

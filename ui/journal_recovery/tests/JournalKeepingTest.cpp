/*
 * Tests the journal's recovery file and the opening of saved journals through real windows and
 * real files. A KeptWindow ties a main window to a recovery folder; the tests calculate, delete,
 * undo, clear and open, then compare the rows on screen with the rows parsed from the file on
 * disk. Texts of ended runs are written by hand before the window is made, since offerRecovery()
 * looks for them in its folder. Modal boxes are answered by helpers set up before the call that
 * opens them, and these also collect the texts shown.
 */
#include "JournalModel.h"
#include "JournalRow.h"
#include "JournalTestSupport.h"
#include "JournalWindow.h"
#include "MainWindow.h"
#include "RecoveryFolder.h"
#include "RecoveryText.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <QProcess>

namespace {

const NumberFormat pointFormat{"."};

// The main window with its journal kept in a recovery folder, as the program starts it.
struct KeptWindow {
    explicit KeptWindow(const QString& folder, const NumberFormat& format = commaFormat)
        : store(folder), window(format, &store) {
        showActive(window);
    }
    // Declared before the window, which holds a pointer to it: members are destroyed in reverse
    // order, so the store outlives the window and can still remove its file as the window goes.
    RecoveryFolder store;
    MainWindow window;
};

// The default pattern also matches lock files and texts set aside, so an empty result means that
// nothing of the journal is left. A folder that does not exist gives an empty list too.
QStringList recoveryFiles(const QString& folder, const QString& pattern = "journal-*") {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file could be opened and took every byte, which also makes it the probe for a
// folder that cannot be written into.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The rows as the journal shows them, without their numbers.
QList<QStringList> textsOf(QList<QStringList> rows) {
    // The list is a copy, so the caller's rows keep their numbers. Each row must have at least the
    // number cell, as removeFirst() needs an element.
    for (QStringList& row : rows)
        row.removeFirst();
    return rows;
}

// The rows of the single recovery file in the folder, in the order of the columns.
QList<QStringList> keptRows(const QString& folder) {
    const QStringList files = recoveryFiles(folder, "journal-*.recovery");
    // A failure comes back as a row of words rather than an empty list: an empty list stands for a
    // file that is there and holds no rows, and QCOMPARE prints the words when the comparison
    // fails.
    if (files.size() != 1)
        return {{"files: " + files.join(' ')}};
    const QByteArray text = contentsOf(QDir(folder).filePath(files[0]));
    const RecoveryReading reading = readRecoveryText(text.toStdString());
    if (reading.refusal)
        return {{"refused"}};
    QList<QStringList> rows;
    for (const JournalTexts& texts : reading.journal.rows) {
        QStringList row;
        // The same column order as on screen, so the result can be compared directly with
        // journalRows().
        for (MeasurementField quantity : journalColumns)
            row << QString::fromStdString(textOf(texts, quantity));
        rows << row;
    }
    return rows;
}

// The rows of the shown journal, in the order of the columns; empty before it is opened.
QList<QStringList> journalRows(MainWindow& window) {
    auto* journal = window.findChild<JournalWindow*>();
    return journal ? textsOf(shownRows(*journal)) : QList<QStringList>{};
}

// A recovery text of two known rows, the last added at 10:15 on 24.12.2026, local time.
const QDateTime lastRow(QDate(2026, 12, 24), QTime(10, 15));
// Builds the text with recoveryText(), the function the program itself writes with, so it follows
// the format by itself.
QByteArray leftText() {
    RecoveredJournal journal{{}, lastRow.toSecsSinceEpoch()};
    for (const Inputs& inputs : knownSeries().mid(0, 2)) {
        JournalTexts texts;
        // The first five columns take the known inputs, the other four a plain "1". The first row
        // thus becomes 4; 1,9; 3; 4; 10; 1; 1; 1; 1. As "1" is not a calculated result, finding it
        // again shows that the cells came from the file.
        for (std::size_t i = 0; i < journalColumns.size(); ++i)
            textOf(texts, journalColumns[i]) = i < 5 ? inputs[i].toStdString() : "1";
        journal.rows.push_back(texts);
    }
    return QByteArray::fromStdString(recoveryText(journal));
}
const QList<QStringList> leftRows = {{"4", "1,9", "3", "4", "10", "1", "1", "1", "1"},
                                     {"4", "2", "3", "4", "9,5", "1", "1", "1", "1"}};

// A run that ended without removing its file: process 1 is not this program, and no lock
// is held.
const char* const leftName = "journal-1-5.recovery";

// The cast holds only while the view shows the JournalModel itself; a proxy model put between them
// would make it undefined behaviour.
JournalModel& modelOf(JournalWindow& journal) {
    return *static_cast<JournalModel*>(journal.findChild<QTableView*>("строки")->model());
}

} // namespace

// Each test works in a temporary folder of its own, so no recovery file of one test is offered in
// another.
class JournalKeepingTest : public QObject {
    Q_OBJECT

private slots:
    // Without native dialogs a file dialog is a Qt widget, which the test can find and answer.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void theRecoveryFileFollowsEveryChange() {
        QTemporaryDir folder;
        // The CSV goes to a second folder, so the first holds only what the recovery store puts
        // there.
        QTemporaryDir other;
        const QString csv = other.filePath("журнал.csv");
        {
            KeptWindow kept(folder.path());
            // Starting alone writes nothing: the file and its lock come with the first change of
            // the rows.
            QVERIFY(recoveryFiles(folder.path()).isEmpty());
            // Kept while the journal has never been opened.
            for (const Inputs& inputs : knownSeries().mid(0, 3))
                calculate(kept.window, inputs);
            QCOMPARE(recoveryFiles(folder.path()).size(), 2); // the file and its lock
            JournalWindow* journal = openJournal(kept.window);
            QCOMPARE(journalRows(kept.window).size(), 3);
            QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
            QVERIFY(journal->saveTo(csv));

            auto* view = journal->findChild<QTableView*>("строки");
            // The middle one of three rows, so that undoing must put it back in its place and not
            // at the end.
            view->selectRow(1);
            journal->deleteSelectedRows();
            QCOMPARE(journalRows(kept.window).size(), 2);
            QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
            journal->undoDeletion();
            QCOMPARE(journalRows(kept.window).size(), 3);
            QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
            {
                ModalAnswerer answerer({"Очистить"});
                journal->clearJournal();
                QVERIFY(answerer.done());
            }
            // Clearing leaves a file without rows, not no file: with the file gone, keptRows()
            // would return its "files: " row and the comparison would fail.
            QCOMPARE(keptRows(folder.path()), QList<QStringList>{});
            journal->undoDeletion();
            QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
            {
                ModalAnswerer answerer({"Добавить к текущим строкам"});
                QVERIFY(journal->openFrom(csv));
            }
            // Three rows kept by the undo and three more from the CSV saved above; the calculation
            // that follows makes seven.
            QCOMPARE(journalRows(kept.window).size(), 6);
            QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
            calculate(kept.window, knownSeries()[4]);
            QCOMPARE(journalRows(kept.window).size(), 7);
            QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
        }
        // A normal end removes the file and the lock, whatever the close question said.
        QCOMPARE(recoveryFiles(folder.path()), QStringList{});
    }

    void aRunLeftBehindIsOfferedOnce_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("restored") << "Восстановить";
        QTest::newRow("not restored") << "Не восстанавливать";
    }
    void aRunLeftBehindIsOfferedOnce() {
        QFETCH(QString, answer);
        QTemporaryDir folder;
        // Written before the window exists, as a run that had already ended would have left it.
        QVERIFY(write(folder.filePath(leftName), leftText()));
        KeptWindow kept(folder.path());
        {
            ModalAnswerer answerer({answer});
            kept.window.offerRecovery();
            QVERIFY(answerer.done());
            QCOMPARE(answerer.texts, QStringList{"Восстановить журнал измерений предыдущего "
                                                 "запуска (2 строки, 24.12.2026 10:15)?"});
        }
        QVERIFY(!QFile::exists(folder.filePath(leftName)));
        const bool restored = answer == "Восстановить";
        auto* journal = kept.window.findChild<JournalWindow*>();
        // The window is looked for first, since declining creates none and the pointer is then
        // null.
        QCOMPARE(journal && journal->isVisible(), restored);
        if (restored) {
            QCOMPARE(shownRows(*journal)[1][0], "2");
            QCOMPARE(journalRows(kept.window), leftRows);
            // The rows now lie in this run's own file. keptRows() accepts just one recovery file,
            // so this also shows that the old one is gone.
            QCOMPARE(keptRows(folder.path()), leftRows);
        } else {
            // Nothing at all may remain: the lock taken on the old text has to go with it, and
            // this run has written no rows of its own.
            QVERIFY(recoveryFiles(folder.path()).isEmpty());
        }
        // Asked once: nothing is left to offer.
        ModalAnswerer none({});
        kept.window.offerRecovery();
        QCOMPARE(none.texts, QStringList{});
    }

    // Several runs left unreadable files: each is told and set aside in turn, in one start.
    void unreadableRecoveryFilesAreSetAside() {
        const QByteArray text = leftText();
        const struct {
            QByteArray text;
            QString what;
        } cases[] = {
            {text.left(text.indexOf("end")), "файл обрывается на строке 6"},
            {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
             "строка 1: нет заголовка журнала измерений"},
            {QByteArray(text).replace("recovery 1", "recovery 7"),
             "файл записан более новой версией программы"},
            {QByteArray(text).replace("\t9,5\t", "\t9,5 В\t"),
             "строка 5, «A(t+T)»: записано не число"},
        };
        QTemporaryDir folder;
        QStringList expected;
        // The folder is listed by name, so the numbers 0 to 3 fix the order in which the messages
        // must appear.
        for (int i = 0; i < 4; ++i) {
            const QString left = folder.filePath(QString("journal-1-%1.recovery").arg(i));
            const QString aside = folder.filePath(QString("journal-1-%1-unreadable.txt").arg(i));
            QVERIFY(write(left, cases[i].text));
            expected << "Журнал измерений предыдущего запуска не восстановлен: " + cases[i].what +
                            ". Файл «" + QDir::toNativeSeparators(left) + "» оставлен как «" +
                            QDir::toNativeSeparators(aside) + "»; журнал начат пустым.";
        }
        KeptWindow kept(folder.path());
        {
            ModalAnswerer answerer({"OK", "OK", "OK", "OK"});
            kept.window.offerRecovery();
            QVERIFY(answerer.done());
            QCOMPARE(answerer.texts, expected);
        }
        // The copy set aside must hold the same bytes as the unreadable text, so nothing the user
        // might still rescue is lost.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(contentsOf(folder.filePath(QString("journal-1-%1-unreadable.txt").arg(i))),
                     cases[i].text);
            QVERIFY(!QFile::exists(folder.filePath(QString("journal-1-%1.recovery").arg(i))));
        }
        // Refused texts restore no rows, so the journal's window is not even created.
        QVERIFY(!kept.window.findChild<JournalWindow*>());
        ModalAnswerer none({});
        // The copies end in "-unreadable.txt", which the search for "journal-*.recovery" passes
        // over.
        kept.window.offerRecovery();
        QCOMPARE(none.texts, QStringList{});
        // The journal goes on as ever.
        calculate(kept.window, knownSeries()[0]);
        openJournal(kept.window);
        // The texts set aside do not disturb keptRows(), which counts only names ending in
        // ".recovery".
        QCOMPARE(keptRows(folder.path()), journalRows(kept.window));
    }

    void aFolderThatCannotBeWrittenIsToldOnceInTheJournal_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("a file in the folder's place") << false;
        QTest::newRow("a read-only folder") << true;
    }
    void aFolderThatCannotBeWrittenIsToldOnceInTheJournal() {
        QFETCH(bool, readOnly);
        QTemporaryDir temporary;
        QString folder = temporary.filePath("данные");
        // Writable again as the test ends, however it ends, so that the folder can go.
        struct Writable {
            // A copy of the path made before "/damped-oscillations" is added below, so the
            // destructor acts on the entry the test created itself.
            QString folder;
            bool immutable = false;
            ~Writable() {
                // The immutable flag has to go first, as permissions of an immutable folder cannot
                // be changed.
                if (immutable)
                    QProcess::execute("chattr", {"-i", folder});
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        } writable{folder};
        if (readOnly) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            // The superuser writes into a read-only folder, but not into an immutable one.
            if (write(folder + "/probe", "x")) {
                // Removed before the folder becomes immutable, since afterwards the probe could
                // not be deleted.
                QFile::remove(folder + "/probe");
                // True only if chattr ran and succeeded, so the destructor does not undo a flag
                // that was not set.
                writable.immutable = QProcess::execute("chattr", {"+i", folder}) == 0;
            }
            // Asks again after chattr, which may be absent or refused; a folder that still takes
            // the probe cannot show the failure, so the row is skipped.
            if (write(folder + "/probe", "x"))
                QSKIP("no folder here that this user cannot write into");
        } else {
            QVERIFY(write(folder, "a file"));
            // The store is given a path below a plain file, where no folder can be made, so saving
            // fails already at creating the folder.
            folder += "/damped-oscillations";
        }
        KeptWindow kept(folder);
        MessageBoxAnswerer answerer;
        // The first failure comes before the journal is opened, so the window has to show a
        // failure that it did not see happen.
        calculate(kept.window, knownSeries()[0]);
        JournalWindow* journal = openJournal(kept.window);
        calculate(kept.window, knownSeries()[1]);
        QCOMPARE(answerer.texts, QStringList{}); // no message at a Calculate
        auto* status = journal->findChild<QLabel*>("сохранениеНаСлучайСбоя");
        QVERIFY(status->isVisible());
        // Only the beginning is compared, because the two data rows fail for different reasons: a
        // folder that is not created and a folder without the right to write.
        QVERIFY2(status->text().startsWith("Журнал не сохраняется на случай сбоя программы: "),
                 qPrintable(status->text()));
        // A failure to keep the journal does not cost the rows themselves; both calculations are
        // there.
        QCOMPARE(journalRows(kept.window).size(), 2);
    }

    void aSavedJournalOpensBackToTheSameRows_data() {
        QTest::addColumn<QString>("decimal");
        QTest::newRow("comma") << ",";
        QTest::newRow("point") << ".";
    }
    void aSavedJournalOpensBackToTheSameRows() {
        QFETCH(QString, decimal);
        const NumberFormat format{decimal.toStdString()};
        QTemporaryDir folder;
        const QString path = folder.filePath("серия.csv");
        QList<QStringList> saved;
        {
            // The two windows keep their journals in the subfolders "a" and "b", which do not
            // exist yet and are made by the first write.
            KeptWindow source(folder.filePath("a"), format);
            for (const Inputs& inputs : knownSeries())
                calculate(source.window, decimal == "," ? inputs : withPoints(inputs));
            JournalWindow* journal = openJournal(source.window);
            QVERIFY(journal->saveTo(path));
            saved = shownRows(*journal);
        }
        KeptWindow kept(folder.filePath("b"), format);
        JournalWindow* journal = openJournal(kept.window);
        {
            // Into an empty journal without a question, through the dialog of Ctrl+O.
            ModalAnswerer answerer({path});
            // The shortcut is delivered only to an active window, so the journal is activated
            // before the key is sent.
            QVERIFY(activate(*journal));
            QTest::keyClick(journal, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(answerer.done());
            QCOMPARE(answerer.texts, QStringList{});
        }
        QCOMPARE(shownRows(*journal), saved);
        // The opened rows also reach the recovery file, which has no number column; textsOf()
        // drops it from the saved rows.
        QCOMPARE(keptRows(folder.filePath("b")), textsOf(saved));
    }

    void openingAsksWhereTheRowsGoAndIsOneStepOfUndo() {
        QTemporaryDir folder;
        const QString path = folder.filePath("серия.csv");
        KeptWindow kept(folder.filePath("kept"));
        for (const Inputs& inputs : knownSeries().mid(0, 2))
            calculate(kept.window, inputs);
        JournalWindow* journal = openJournal(kept.window);
        QVERIFY(journal->saveTo(path));
        // Added after saving, so the journal has three rows and the file two; the question must
        // name both counts.
        calculate(kept.window, knownSeries()[2]);
        const QList<QStringList> three = shownRows(*journal);
        const QString question = "В журнале уже есть строки (3). Строки из файла «" +
                                 QDir::toNativeSeparators(path) + "» (2 строки):";
        {
            ModalAnswerer answerer({"Отмена"});
            // Cancelling counts as not opened, and the rows stay as they were.
            QVERIFY(!journal->openFrom(path));
            QCOMPARE(answerer.texts, QStringList{question});
        }
        QCOMPARE(shownRows(*journal), three);
        {
            ModalAnswerer answerer({"Добавить к текущим строкам"});
            QVERIFY(journal->openFrom(path));
            QVERIFY(answerer.done());
        }
        // Three rows and two from the file. The added ones are numbered on from the journal, so
        // the last shows 5 although it was row 2 in the file; their texts are therefore compared
        // without numbers.
        QCOMPARE(shownRows(*journal).size(), 5);
        QCOMPARE(shownRows(*journal).mid(0, 3), three);
        QCOMPARE(textsOf(shownRows(*journal).mid(3)), textsOf(three.mid(0, 2)));
        QCOMPARE(shownRows(*journal)[4][0], "5");
        // Despite its name this also takes back an opening: one call removes both added rows.
        journal->undoDeletion();
        QCOMPARE(shownRows(*journal), three);
        {
            ModalAnswerer answerer({"Заменить текущие строки"});
            QVERIFY(journal->openFrom(path));
            QVERIFY(answerer.done());
        }
        QCOMPARE(shownRows(*journal), three.mid(0, 2));
        // Replacing removes three rows and adds two, yet a single undo brings the three back.
        journal->undoDeletion();
        QCOMPARE(shownRows(*journal), three);
        QCOMPARE(keptRows(folder.filePath("kept")), textsOf(three));
    }

    void aFileThatIsNoJournalIsRefusedAndTheJournalUnchanged() {
        // Ten columns, the row number first; the case "a cell short" has nine cells under it.
        const QByteArray header = "№;L;x;k;A(t);A(t+T);T;λ;β;C\r\n";
        // The binary case gives its length, 10, because of its zero bytes, and its literal is
        // split after \x7F since the E that follows would be read as another hex digit. Empty
        // bytes mark the case whose file is made by size alone.
        const struct {
            const char* name;
            QByteArray bytes;
            QString what;
        } cases[] = {
            {"another CSV", "Фамилия;Оценка\r\nИванов;5\r\n",
             "строка 1: нет заголовка журнала измерений"},
            {"binary",
             QByteArray("\x7F"
                        "ELF\x02\x01\x01\0\0\0",
                        10),
             "строка 1: не текст в кодировке UTF-8"},
            {"a cell short", header + "1;4;2;3;4;10;6;-0,9;-0,15\r\n",
             "строка 2: 9 ячеек вместо 10"},
            {"not a number",
             header + "1;4;2;3;4;10;6;-0,9;-0,15;0,2\r\n2;4;2;3;4;10;шесть;-0,9;-0,15;0,2\r\n",
             "строка 3, «T»: записано не число"},
            {"200 MB", {}, "файл больше 8 МБ, таких журналов не бывает"},
        };
        QTemporaryDir folder;
        KeptWindow kept(folder.filePath("kept"));
        for (const Inputs& inputs : knownSeries())
            calculate(kept.window, inputs);
        JournalWindow* journal = openJournal(kept.window);
        const QList<QStringList> before = shownRows(*journal);
        for (const auto& [name, bytes, what] : cases) {
            const QString path = folder.filePath(QString("%1.csv").arg(name));
            if (bytes.isEmpty()) {
                QFile file(path);
                // Setting the length makes a file of 209715200 bytes without the test holding them
                // in memory or writing them.
                QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(200 * 1024 * 1024));
            } else {
                QVERIFY(write(path, bytes));
            }
            ModalAnswerer answerer({"OK"});
            // The case's name is the failure message, as all cases run within one test.
            QVERIFY2(!journal->openFrom(path), name);
            QCOMPARE(answerer.texts,
                     QStringList{"Файл «" + QDir::toNativeSeparators(path) +
                                 "» не открыт как журнал: " + what + ". Журнал не изменён."});
            QCOMPARE(shownRows(*journal), before);
        }
        // Five refusals have left the recovery file as the calculations wrote it.
        QCOMPARE(keptRows(folder.filePath("kept")), textsOf(before));
        // Nothing to undo but what was there before.
        QVERIFY(!modelOf(*journal).canUndo());
    }

    void aFileThatCannotBeReadIsNamedWithTheReason() {
        QTemporaryDir folder;
        // No file is created at this path, so opening fails before any content is looked at.
        const QString path = folder.filePath("нет.csv");
        KeptWindow kept(folder.filePath("kept"));
        JournalWindow* journal = openJournal(kept.window);
        ModalAnswerer answerer({"OK"});
        QVERIFY(!journal->openFrom(path));
        QCOMPARE(answerer.texts.size(), 1);
        const QString prefix =
            "Журнал не открыт из файла «" + QDir::toNativeSeparators(path) + "»: ";
        QVERIFY2(answerer.texts[0].startsWith(prefix), qPrintable(answerer.texts[0]));
        // The wording of the reason is left open; there must only be more than one character after
        // the colon, so a full stop alone would not pass.
        QVERIFY(answerer.texts[0].size() > prefix.size() + 1);
    }
};

// Supplies main() with the application object that widgets need; the .moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(JournalKeepingTest)
#include "JournalKeepingTest.moc"

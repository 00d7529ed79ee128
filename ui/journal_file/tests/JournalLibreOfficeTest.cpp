/*
 * Checks that a journal survives a round trip through LibreOffice Calc. For each data row one main
 * window fills a journal and saves it, a headless soffice process converts that file to CSV with
 * the row's separators and quoting, and a second window opens the result. The rows shown before
 * and after must be equal. The steps hand over through files in a temporary folder, while the runs
 * of soffice share one profile.
 */
#include "JournalTestSupport.h"
#include "JournalWindow.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

const NumberFormat pointFormat{"."};

struct ShownWindow {
    explicit ShownWindow(const NumberFormat& format) : window(format) { showActive(window); }
    MainWindow window;
};

// Empty when the file cannot be opened, so a missing file and an empty one look the same to the
// test.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The journal saved by the program, opened in headless LibreOffice Calc and saved by it
// again as CSV, as a student re-saves it in a spreadsheet, reads back to the same rows.
class JournalLibreOfficeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(profile_.isValid());
        // A missing soffice fails the test here, and QtTest then runs none of the data rows.
        QVERIFY2(!QStandardPaths::findExecutable("soffice").isEmpty(),
                 "soffice not found: install libreoffice-calc-nogui");
    }

    void aJournalResavedByCalcReadsBack_data() {
        // The import and export options of Calc's CSV filter: the field separator, the text
        // quote, the character set (76, UTF-8, written without a byte-order mark), the
        // first line, the column formats, the language (1049 Russian, 1033 English) and,
        // for export, whether every text cell is quoted.
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("import");
        QTest::addColumn<QString>("exportOptions");
        QTest::newRow("Russian, ';'") << ","
                                      << "59,34,76,1,,1049"
                                      << "59,34,76,1,,1049";
        // Separator and decimal sign are both ',' in the exported file, so a cell such as 1,9
        // stays whole only if it is quoted.
        QTest::newRow("Russian, ',' texts quoted") << ","
                                                   << "59,34,76,1,,1049"
                                                   << "44,34,76,1,,1049,true";
        QTest::newRow("Russian, Tab") << ","
                                      << "59,34,76,1,,1049"
                                      << "9,34,76,1,,1049";
        QTest::newRow("English, ','") << "."
                                      << "44,34,76,1,,1033"
                                      << "44,34,76,1,,1033";
        QTest::newRow("English, ';' texts quoted") << "."
                                                   << "44,34,76,1,,1033"
                                                   << "59,34,76,1,,1033,true";
    }
    void aJournalResavedByCalcReadsBack() {
        QFETCH(QString, decimal);
        QFETCH(QString, import);
        QFETCH(QString, exportOptions);
        const NumberFormat format{decimal.toStdString()};
        QTemporaryDir folder;
        const QString saved = folder.filePath("journal.csv");
        QList<QStringList> rows;
        {
            ShownWindow source(format);
            // knownSeries() is written with decimal commas; a window with a decimal point needs
            // the converted inputs.
            for (const Inputs& inputs : knownSeries())
                calculate(source.window, decimal == "," ? inputs : withPoints(inputs));
            JournalWindow* journal = openJournal(source.window);
            QVERIFY(journal->saveTo(saved));
            rows = shownRows(*journal);
        }

        // The converted file is called journal.csv too, so without a folder of its own it would
        // replace the original it is compared with below.
        QDir(folder.path()).mkdir("calc");
        QProcess calc;
        // A separate profile keeps this run apart from the user's LibreOffice settings and from an
        // instance already open.
        calc.start("soffice",
                   {"--headless",
                    "-env:UserInstallation=" + QUrl::fromLocalFile(profile_.path()).toString(),
                    "--infilter=CSV:" + import, "--convert-to",
                    "csv:Text - txt - csv (StarCalc):" + exportOptions, "--outdir",
                    folder.filePath("calc"), saved});
        // Two minutes, where QProcess would by default wait 30 seconds; a process that did not
        // start gives false as well.
        QVERIFY(calc.waitForFinished(120000));
        QCOMPARE(calc.exitCode(), 0);
        const QString resaved = folder.filePath("calc/journal.csv");
        const QByteArray bytes = contentsOf(resaved);
        QVERIFY2(!bytes.isEmpty(), calc.readAllStandardError().constData());
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        // Equal bytes would mean that Calc's own form of the file was not put to the test.
        QVERIFY(bytes != contentsOf(saved));

        ShownWindow target(format);
        JournalWindow* journal = openJournal(target.window);
        ModalAnswerer answerer({});
        QVERIFY2(journal->openFrom(resaved), qPrintable(answerer.texts.join('\n')));
        QCOMPARE(shownRows(*journal), rows);
    }

private:
    QTemporaryDir profile_;
};

QTEST_MAIN(JournalLibreOfficeTest)
#include "JournalLibreOfficeTest.moc"

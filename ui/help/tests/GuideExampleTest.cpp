// The figures of the student's guide, as built into the program, against what the program
// shows: the initial texts and the examples, the worked calculation with its tooltips, and
// the journal's series with its statistics and a gross error named.

#include "JournalTestSupport.h"
#include "JournalWindow.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

QString guideText() {
    QFile file(":/help/guide-ru.md");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The lines under a heading, up to the next heading of its level or higher.
QStringList section(const QString& heading) {
    const QStringList lines = guideText().split('\n');
    const int start = lines.indexOf(heading);
    if (start < 0)
        return {};
    const int level = heading.indexOf(' ');
    QStringList body;
    for (int i = start + 1; i < lines.size(); ++i) {
        const int hashes = lines[i].indexOf(QRegularExpression("[^#]"));
        if (hashes > 0 && hashes <= level && lines[i][hashes] == ' ')
            break;
        body << lines[i];
    }
    return body;
}

// The rows of the section's tables, header and rule left out, each cell trimmed and out
// of its code quotes.
QList<QStringList> tableRows(const QStringList& lines) {
    QList<QStringList> rows;
    int lineOfTable = 0; // 1 for a table's header, 2 for its rule
    for (const QString& line : lines) {
        lineOfTable = line.startsWith('|') ? lineOfTable + 1 : 0;
        if (lineOfTable <= 2)
            continue;
        QStringList cells;
        for (const QString& cell : line.mid(1, line.size() - 2).split('|'))
            cells << cell.trimmed().remove('`');
        rows << cells;
    }
    return rows;
}

// The texts of the section's list items that are wholly in code quotes.
QStringList quotedItems(const QStringList& lines) {
    static const QRegularExpression item("^- `(.*)`$");
    QStringList texts;
    for (const QString& line : lines)
        if (const auto match = item.match(line); match.hasMatch())
            texts << match.captured(1);
    return texts;
}

// The field of each quantity named in the guide's tables.
const std::map<QString, const char*> fieldOf = {
    {"q0", "q0"}, {"b", "b"},     {"w", "w"},    {"f0", "f0"},     {"L", "ind"},
    {"x", "x"},   {"k", "k"},     {"A(t)", "a"}, {"A(t+T)", "at"}, {"T", "tt"},
    {"λ", "l"},   {"β", "betta"}, {"C", "c"}};

QString textOf(MainWindow& window, const QString& quantity) {
    const auto entry = fieldOf.find(quantity);
    return entry == fieldOf.end() ? "no field for " + quantity
                                  : field(window, entry->second)->text();
}

} // namespace

class GuideExampleTest : public QObject {
    Q_OBJECT

private slots:
    void theParametersStartWithTheTextsTheGuideGives() {
        const QList<QStringList> rows = tableRows(section("## Параметры графика"));
        QCOMPARE(rows.size(), 4);
        MainWindow window(commaFormat);
        for (const QStringList& row : rows)
            QCOMPARE(textOf(window, row[0]), row.last());
    }

    void theExamplesWriteTheValuesTheGuideGives() {
        const QList<QStringList> rows = tableRows(section("## Примеры"));
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < rows.size(); ++i) {
            MainWindow window(commaFormat);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QList<QAction*> items = window.findChild<QMenu*>("примеры")->actions();
            QCOMPARE(items.size(), rows.size());
            QCOMPARE(QString(items[i]->text()).remove('&'), rows[i][0]);
            // Read as the preset's plot begins, which closing the window then ends: the
            // whole plot adds nothing here and takes long under Wine.
            QStringList written;
            DuringPlot readFields(1, [&] {
                for (const char* parameter : {"q0", "b", "w", "f0"})
                    written << field(window, parameter)->text();
                window.close();
            });
            items[i]->trigger();
            QVERIFY(readFields.fired());
            QCOMPARE(written, rows[i].mid(1));
        }
    }

    void theWorkedCalculationIsTheProgramsOwn() {
        const QStringList lines = section("## Пример расчёта");
        const QList<QStringList> rows = tableRows(lines);
        QCOMPARE(rows.size(), 9); // five inputs, four results
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The guide says they are the texts the window starts with, and names the fields
        // by their labels.
        for (const QStringList& row : rows.mid(0, 5)) {
            QCOMPARE(textOf(window, row[0]), row.last());
            QWidget* box = field(window, fieldOf.at(row[0]));
            QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                     row[1] + ':');
        }
        clickVisible(button(window, "Комманда3"));
        for (const QStringList& row : rows.mid(5))
            QCOMPARE(textOf(window, row[0]), row.last());

        const QStringList tips = quotedItems(lines);
        QCOMPARE(tips.size(), 4);
        const char* const results[] = {"tt", "l", "betta", "c"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(field(window, results[i])->toolTip(), tips[i]);
    }

    void theJournalsSeriesGivesTheFiguresTheGuideGives() {
        const QStringList lines = section("### Пример серии");
        const QList<QStringList> rows = tableRows(lines);
        QCOMPARE(rows.size(), 5);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QStringList& row : rows)
            calculate(window, row.mid(1));
        JournalWindow* journal = openJournal(window);
        QVERIFY(journal);

        const QList<QStringList> statistics = shownStatistics(*journal);
        QStringList resultLines;
        for (const QStringList& quantity : statistics.mid(1))
            resultLines << quantity.last();
        for (const QString& line : quotedItems(lines))
            QVERIFY2(resultLines.contains(line), qPrintable(line));

        // Every other figure the section names is one of the journal's cells.
        QStringList cells;
        for (const QStringList& row : shownRows(*journal) + statistics)
            cells << row;
        static const QRegularExpression figure("[−-]?\\d+,\\d+");
        for (const QString& line : lines) {
            for (const auto& match : figure.globalMatch(line)) {
                const QString shown = match.captured();
                const bool found = std::any_of(cells.begin(), cells.end(),
                                               [&](const QString& c) { return c.contains(shown); });
                QVERIFY2(found, qPrintable(shown + " in: " + line));
            }
        }
    }

    void theGrossErrorIsNamedAsTheGuideSays() {
        const QStringList lines = section("### Промахи");
        const QList<QStringList> rows = tableRows(lines);
        QCOMPARE(rows.size(), 5);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QStringList& row : rows)
            calculate(window, row.mid(1));
        JournalWindow* journal = openJournal(window);
        QVERIFY(journal);
        QStringList shown;
        // The program keeps a symbol and its value together with no-break spaces, which the
        // guide writes as plain ones.
        for (const QLabel* label : journal->findChildren<QLabel*>())
            shown << label->text().replace(QChar(0x00A0), ' ').split('\n');
        const QStringList named = quotedItems(lines);
        QVERIFY(!named.isEmpty());
        for (const QString& line : named)
            QVERIFY2(shown.contains(line), qPrintable(line + " not in: " + shown.join(" | ")));
    }
};

QTEST_MAIN(GuideExampleTest)
#include "GuideExampleTest.moc"

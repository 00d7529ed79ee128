// The journal's check for gross errors and the picture of a series, driven through the main
// window: a planted gross error named and marked, and none where there is none; the picture
// following the journal and the quantity chosen, its copy, sharp at the screen's ratio, and
// every text of the window whole around it. Run at 100 %, 150 % and 200 %.

#include "JournalModel.h"
#include "JournalTestSupport.h"
#include "JournalWindow.h"
#include "MainWindow.h"
#include "SeriesChart.h"
#include "SuspectCellDelegate.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The known series with a fourth measurement whose x was misread: 3,05 for about 2, which
// gives T = 9,15 among periods near 6 and carries into β and C (λ keeps its value).
QList<Inputs> plantedSeries() {
    QList<Inputs> series = knownSeries();
    series.insert(3, {"4", "3,05", "3", "4", "10"});
    return series;
}

// The main window and its journal, opened once on the series given: a window shown takes
// seconds under Wine. Each test then calculates its own series into the journal.
struct ShownJournal {
    explicit ShownJournal(const QList<Inputs>& series) {
        showActive(window);
        // At the screen's top left, where the offscreen platform shows it: a window manager
        // centres it, as the program does at start, and a screen of 1920 × 1200 then has no
        // room beside it for the journal.
        moveFrame(window, window.screen()->availableGeometry().topLeft());
        load(series);
        journal = openJournal(window);
        chart = journal->findChild<SeriesChart*>("графикСерии");
        exposed = settled(*journal);
        openedAtFullSize = journal->height() >= journal->sizeHint().height();
    }
    MainWindow window{commaFormat};
    JournalWindow* journal = nullptr;
    SeriesChart* chart = nullptr;
    bool exposed = false;
    bool openedAtFullSize = false;

    // The rows of these measurements alone, as "Подсчитать" adds them.
    void load(const QList<Inputs>& series) {
        if (journal)
            static_cast<JournalModel*>(rows().model())->clear();
        for (const Inputs& inputs : series)
            calculate(window, inputs);
        // The window lays itself out anew, as it does between two events.
        QApplication::processEvents();
    }

    QTableView& rows() const { return *journal->findChild<QTableView*>("строки"); }
    QTableWidget& statistics() const { return *journal->findChild<QTableWidget*>("статистика"); }
    QLabel& grossErrors() const { return *journal->findChild<QLabel*>("промахи"); }

    // The cells drawn as suspected, as (column, row).
    QList<QPoint> markedCells() const {
        auto* marks = qobject_cast<SuspectCellDelegate*>(rows().itemDelegate());
        QList<QPoint> cells;
        for (int row = 0; row < rows().model()->rowCount(); ++row)
            for (int column = 0; column < rows().model()->columnCount(); ++column)
                if (marks->isSuspect(rows().model()->index(row, column)))
                    cells << QPoint(column, row);
        return cells;
    }
    // Clicks the row of the quantity in the statistics, as the student chooses it.
    void choose(const QString& symbol) const {
        QTableWidget& table = statistics();
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.item(row, 0)->text() == symbol)
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                                  table.visualItemRect(table.item(row, 1)).center());
    }
    QString resultLine(const QString& symbol) const {
        for (const QStringList& row : shownStatistics(*journal))
            if (row.first() == symbol)
                return row.last();
        return {};
    }
};

// The pixels of the colour in one column of the image.
int pixelsInColumn(const QImage& image, int x, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += image.pixelColor(x, y) == colour;
    return count;
}

int pixelsOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += pixelsInColumn(image, x, colour);
    return count;
}

} // namespace

class GrossErrorAndChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        shown_ = std::make_unique<ShownJournal>(plantedSeries());
        QVERIFY(shown_->exposed);
    }
    void cleanupTestCase() { shown_.reset(); }
    void init() {
        QGuiApplication::clipboard()->clear();
        shown_->journal->findChild<QComboBox*>("вероятность")->setCurrentIndex(1);
        shown_->choose("T");
    }

    void aPlantedGrossErrorIsNamedAndMarked() {
        ShownJournal& shown = *shown_;
        shown.load(plantedSeries());
        // Columns of the rows: L, x, k, A(t), A(t+T), T, λ, β, C; the fourth row.
        const QStringList expected{"Возможный промах: строка 4, x = 3,05, T = 9,15, "
                                   "β = -0,100141063592804, C = 0,51913860439592 (критерий "
                                   "Граббса, P = 0,95)"};
        // Shown with no break around the equals signs.
        const auto shownText = [](QString line) { return line.replace(" = ", "\u00A0=\u00A0"); };
        QVERIFY(!shown.grossErrors().isHidden());
        QCOMPARE(shown.grossErrors().text(), shownText(expected.join('\n')));
        QCOMPARE(shown.markedCells(), QList<QPoint>({{1, 3}, {5, 3}, {7, 3}, {8, 3}}));
        // The mark shows on the screen: the cell's background, not the row's.
        const QImage rows = shown.rows().viewport()->grab().toImage();
        const qreal ratio = rows.devicePixelRatio();

        const auto backgroundAt = [&](int column, int row) {
            const QRect cell = shown.rows().visualRect(shown.rows().model()->index(row, column));
            return rows.pixelColor(QPoint(cell.left() + 2, cell.top() + 2) * ratio);
        };
        QCOMPARE(backgroundAt(5, 3), SuspectCellDelegate::background());
        QVERIFY(backgroundAt(5, 2) != SuspectCellDelegate::background());
        QVERIFY(backgroundAt(6, 3) != SuspectCellDelegate::background());

        // Nothing is deleted by the check; the student deletes the row, and undoes it.
        QCOMPARE(shownRows(*shown.journal).size(), 6);
        shown.rows().selectRow(3);
        QVERIFY(activate(*shown.journal));
        shown.rows().setFocus();
        QTest::keyClick(&shown.rows(), Qt::Key_Delete);
        QVERIFY(shown.grossErrors().isHidden());
        QVERIFY(shown.markedCells().isEmpty());
        QTest::keyClick(&shown.rows(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.grossErrors().text(), shownText(expected.join('\n')));
        QCOMPARE(shown.markedCells().size(), 4);

        // The test follows P: at 0,99 G = 2,017 of T still exceeds 1,973.
        shown.journal->findChild<QComboBox*>("вероятность")->setCurrentIndex(2);
        QVERIFY(shown.grossErrors().text().startsWith(
            shownText("Возможный промах: строка 4, x = 3,05, T = 9,15")));
        QVERIFY(shown.grossErrors().text().endsWith(shownText("(критерий Граббса, P = 0,99)")));
    }

    void aSeriesWithoutAGrossErrorNamesNone_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("the known series") << 5;
        QTest::newRow("two rows, too few for the test") << 2;
    }
    void aSeriesWithoutAGrossErrorNamesNone() {
        QFETCH(int, rows);
        // Two rows as far apart as the planted one is from the others.
        ShownJournal& shown = *shown_;
        shown.load(rows == 5 ? knownSeries() : QList<Inputs>{knownSeries()[0], plantedSeries()[3]});
        QCOMPARE(shownRows(*shown.journal).size(), rows);
        QVERIFY(shown.grossErrors().isHidden());
        QVERIFY(shown.markedCells().isEmpty());
        QCOMPARE(pixelsOf(shown.chart->picture(), SeriesChart::suspectColour()), 0);
    }

    void theChartFollowsTheJournalAndTheQuantityChosen() {
        ShownJournal& shown = *shown_;
        shown.load(knownSeries());
        // T by default, its description the statistics' line.
        QCOMPARE(shown.chart->series().symbol, QString("T"));
        QCOMPARE(shown.chart->series().values, std::vector<double>({5.7, 6, 6.3, 6, 6.15}));
        QCOMPARE(shown.chart->accessibleDescription(), shown.resultLine("T"));
        QCOMPARE(shown.chart->accessibleDescription(),
                 QString("T = (6,03 ± 0,28), P = 0,95, n = 5"));
        QVERIFY(shown.chart->series().mean);
        QCOMPARE(std::lround(*shown.chart->series().halfWidth * 1e4), 2763L); // Δ shown 0,2763

        // Another quantity chosen in the statistics stays chosen through the changes.
        shown.choose("x");
        QCOMPARE(shown.chart->series().symbol, QString("x"));
        QCOMPARE(shown.chart->accessibleDescription(), shown.resultLine("x"));
        calculate(shown.window, {"4", "3,05", "3", "4", "10"});
        QCOMPARE(shown.chart->series().symbol, QString("x"));
        QCOMPARE(shown.chart->series().values.size(), std::size_t(6));
        QCOMPARE(shown.chart->series().suspect, std::optional<std::size_t>(5));
        QCOMPARE(shown.chart->accessibleDescription(),
                 shown.resultLine("x") +
                     "; Возможный промах: строка 6, x = 3,05 (критерий Граббса, P = 0,95)");
        shown.journal->findChild<QComboBox*>("вероятность")->setCurrentIndex(0);
        QCOMPARE(shown.chart->series().symbol, QString("x"));
        QVERIFY(shown.chart->accessibleDescription().contains("P = 0,90, n = 6"));
        shown.rows().selectAll();
        QVERIFY(activate(*shown.journal));
        shown.rows().setFocus();
        QTest::keyClick(&shown.rows(), Qt::Key_Delete);
        QVERIFY(shown.chart->series().values.empty());
        QCOMPARE(shown.chart->accessibleDescription(), QString("—"));
    }

    void theCopyIsThePictureShownSharpAtTheRatio() {
        ShownJournal& shown = *shown_;
        shown.load(plantedSeries());
        SeriesChart& chart = *shown.chart;
        QVERIFY(
            chart.actions().contains(shown.journal->findChild<QAction*>("копироватьГрафикСерии")));
        QCOMPARE(chart.contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(activate(*shown.journal));
        chart.setFocus();
        QTest::keyClick(&chart, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        const qreal ratio = chart.devicePixelRatioF();
        QCOMPARE(copied.size(), (QSizeF(chart.size()) * ratio).toSize());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 chart.picture().convertToFormat(QImage::Format_RGB32));

        // The suspect in its colour, the others not.
        QVERIFY(pixelsOf(copied, SeriesChart::suspectColour()) > 0);
        // Between two points the mean line crosses the band in whole device pixels of its
        // own colour, as heavy as one logical pixel, with the band's colour on both sides:
        // no line blurred over a neighbour.
        const int between = int(std::lround(copied.width() * 0.6));
        const int heavy = std::max(1, int(std::lround(ratio)));
        int first = -1;
        for (int y = 0; y < copied.height() && first < 0; ++y)
            if (copied.pixelColor(between, y) == SeriesChart::meanColour())
                first = y;
        QVERIFY(first > 0);
        QCOMPARE(pixelsInColumn(copied, between, SeriesChart::meanColour()), heavy);
        for (int y = first; y < first + heavy; ++y)
            QCOMPARE(copied.pixelColor(between, y), SeriesChart::meanColour());
        QCOMPARE(copied.pixelColor(between, first - 1), SeriesChart::bandColour());
        QCOMPARE(copied.pixelColor(between, first + heavy), SeriesChart::bandColour());
    }

    // Labels, buttons and the statistics' cells hold their texts, in the face drawn, with
    // the chart in place and the gross errors named; the window opens at its full size,
    // beside the main window on a screen of 1440 × 900 logical pixels, where it did before
    // the chart, and the chart never widens it.
    void everyTextOfTheWindowIsWhole() {
        ShownJournal& shown = *shown_;
        shown.load(plantedSeries());
        // On Linux the tests run on such a screen; under Wine on the display's 1280 × 1024,
        // where the two windows did not fit side by side before either.
        const QRect screen = shown.window.screen()->availableGeometry();
        if (screen.width() >= 1440 && screen.height() >= 900) {
            QVERIFY(shown.journal->frameGeometry().left() > shown.window.frameGeometry().right());
            QVERIFY(screen.contains(shown.journal->frameGeometry()));
        }
        QVERIFY(shown.openedAtFullSize);
        QVERIFY(!shown.grossErrors().isHidden());
        for (const QLabel* label : shown.journal->findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            const QFontMetrics metrics = label->fontMetrics();
            const QRect room = label->contentsRect();
            const QSize needed =
                metrics
                    .boundingRect(0, 0, room.width(), 2000,
                                  Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0),
                                  label->text())
                    .size();
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QString("\"%1\" needs %2×%3, has %4×%5")
                                    .arg(label->text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        for (const QPushButton* button : shown.journal->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int needed =
                button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            QVERIFY2(needed <= room.width(), qPrintable(button->text()));
        }
        QTableWidget& table = shown.statistics();
        const QFontMetrics metrics = table.fontMetrics();
        const int margins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        for (int column = 0; column < table.columnCount(); ++column)
            for (int row = 0; row < table.rowCount(); ++row) {
                const QString text = table.item(row, column)->text();
                QVERIFY2(metrics.horizontalAdvance(text) + margins <= table.columnWidth(column),
                         qPrintable(text));
            }
        const int last =
            table.rowViewportPosition(table.rowCount() - 1) + table.rowHeight(table.rowCount() - 1);
        QVERIFY2(table.viewport()->height() >= last,
                 qPrintable(QString("%1 < %2").arg(table.viewport()->height()).arg(last)));
        QVERIFY(shown.chart->minimumSizeHint().width() < table.width());
        QVERIFY(shown.chart->height() >= shown.chart->minimumSizeHint().height());
    }

private:
    std::unique_ptr<ShownJournal> shown_;
};

QTEST_MAIN(GrossErrorAndChartTest)
#include "GrossErrorAndChartTest.moc"

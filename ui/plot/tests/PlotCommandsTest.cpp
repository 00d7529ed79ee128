#include "AccessiblePlot.h"
#include "AccessiblePlotSurface.h"
#include "MainWindow.h"
#include "PlotArea.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// A tick of the event loop well inside a plot of 2000 samples.
constexpr int midPlot = 400;

const Pixels& pixelsOf(MainWindow& window, Pixels& store) {
    store = drawnPixels(window.findChild<PlotSurface*>()->points());
    return store;
}

Pixels drawn(MainWindow& window) {
    Pixels pixels;
    return pixelsOf(window, pixels);
}

// Every drawn pixel lies where one of the plots would put it, in its colour.
bool isPartOf(const Pixels& drawnPixels, const Pixels& first, const Pixels& second = {}) {
    for (const auto& [pixel, colour] : drawnPixels) {
        const auto inFirst = first.find(pixel);
        const auto inSecond = second.find(pixel);
        const bool matches = (inFirst != first.end() && inFirst->second == colour) ||
                             (inSecond != second.end() && inSecond->second == colour);
        if (!matches)
            return false;
    }
    return true;
}

bool contains(const Pixels& drawnPixels, std::pair<int, int> pixel, QRgb colour) {
    const auto found = drawnPixels.find(pixel);
    return found != drawnPixels.end() && found->second == colour;
}

QAction* menuItem(MainWindow& window, const QString& name) {
    return window.findChild<QAction*>(name);
}

struct ShownWindow {
    MainWindow window{commaFormat};
    ShownWindow() { window.show(); }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// Whether the window's picture on the screen (its backing store, not a fresh rendering)
// shows each of the pixels of the surface in its colour.
bool screenShows(MainWindow& window, const Pixels& pixels) {
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
    const QPoint origin = window.findChild<PlotSurface*>()->mapTo(&window, QPoint(0, 0));
    for (const auto& [pixel, colour] : pixels)
        if (screen.pixel(origin + QPoint(pixel.first, pixel.second)) != colour)
            return false;
    return true;
}

} // namespace

class PlotCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installPlotAccessibility(); }

    void plotDrawsTheCurveAndItsEnvelope() {
        ShownWindow shown;
        clickVisible(button(shown.window, "Комманда1"));
        const Pixels pixels = drawn(shown.window);
        QCOMPARE(pixels, expectedPlot(initialParameters));

        // Red between two green branches, from just right of the q axis to just under
        // 4000 twips right of it.
        int red = 0;
        int green = 0;
        int firstColumn = 593;
        int lastColumn = 0;
        for (const auto& [pixel, colour] : pixels) {
            (colour == qRgb(255, 0, 0) ? red : green) += 1;
            firstColumn = std::min(firstColumn, pixel.first);
            lastColumn = std::max(lastColumn, pixel.first);
        }
        QVERIFY(red > 0 && green > red);
        QCOMPARE(firstColumn, 288);
        QCOMPARE(lastColumn, 555);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        // On screen too, where no control covers the plot: the upper envelope at column 320.
        const QImage screen = shown.window.findChild<PlotSurface*>()->grab().toImage();
        const auto upper = pixels.lower_bound({320, 0});
        QCOMPARE(upper->first.first, 320);
        QCOMPARE(screen.pixel(320, upper->first.second), qRgb(0, 255, 0));
    }

    void aPlotRepaintsAtTheDisplayRateAndItsLastFrameShowsEveryPoint() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        auto* surface = shown.window.findChild<PlotSurface*>();
        const PaintCounter paints(*surface);
        QElapsedTimer elapsed;
        elapsed.start();
        clickVisible(button(shown.window, "Комманда1"));
        const double milliseconds = elapsed.elapsed();

        // About one repaint per refresh of the display, not one per sample; the slack
        // covers the button's own repaints and timers that fire a little early.
        const double period = 1000.0 / shown.window.screen()->refreshRate();
        QVERIFY2(paints.count <= milliseconds / period * 1.1 + 5,
                 qPrintable(QString("%1 paints in %2 ms").arg(paints.count).arg(milliseconds)));
        QVERIFY(paints.count < 200);

        // Once the last refresh is through, the screen shows every point that no control
        // covers, the last sample's included.
        Pixels uncovered;
        for (const auto& [pixel, colour] : expectedPlot(initialParameters))
            if (!surface->childAt(pixel.first, pixel.second))
                uncovered[pixel] = colour;
        QVERIFY(uncovered.size() > 1000);
        QCOMPARE(std::prev(uncovered.end())->first.first, 555);
        QTRY_VERIFY(screenShows(shown.window, uncovered));
    }

    // A screen reader finds the plot as a picture over the axes, first in the client, and
    // hears from its description whether a Plot runs or has drawn its curve.
    void thePlotIsAPictureThatSaysWhetherItIsDrawn() {
        ShownWindow shown;
        auto* surface = shown.window.findChild<PlotSurface*>();
        QAccessibleInterface* client = QAccessible::queryAccessibleInterface(surface);
        QVERIFY(client);
        QAccessibleInterface* plot = client->child(0);
        QVERIFY(plot && plot->isValid());
        QCOMPARE(plot->role(), QAccessible::Graphic);
        QCOMPARE(plot->text(QAccessible::Name), QString(AccessiblePlot::name));
        QCOMPARE(plot->parent(), client);
        QCOMPARE(client->indexOfChild(plot), 0);
        const QRect region = plotArea::axesRegion();
        QCOMPARE(plot->rect(), QRect(surface->mapToGlobal(region.topLeft()), region.size()));
        QCOMPARE(client->childAt(plot->rect().center().x(), plot->rect().center().y()), plot);
        QVERIFY(plot->text(QAccessible::Description).isEmpty());

        // The client's own widgets follow it, each found again at its place.
        QVERIFY(client->childCount() > 1);
        for (int i = 1; i < client->childCount(); ++i) {
            QAccessibleInterface* control = client->child(i);
            QVERIFY(control);
            auto* widget = qobject_cast<QWidget*>(control->object());
            QVERIFY(widget && widget->parentWidget() == surface);
            QCOMPARE(client->indexOfChild(control), i);
        }

        QString duringPlot;
        DuringPlot look(midPlot, [&] { duringPlot = plot->text(QAccessible::Description); });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(look.fired());
        QCOMPARE(duringPlot, QString("Строится график"));
        QCOMPARE(plot->text(QAccessible::Description), QString("График построен"));
    }

    void plotTwiceKeepsBothCurvesAndClearRemovesThem() {
        ShownWindow shown;
        clickVisible(button(shown.window, "Комманда1"));
        field(shown.window, "b")->setText("0,3");
        clickVisible(button(shown.window, "Комманда1"));
        QCOMPARE(drawn(shown.window),
                 expectedPlot({"1,5", "0,3", "5", "10"}, expectedPlot(initialParameters)));

        clickVisible(button(shown.window, "Комманда2"));
        QVERIFY(drawn(shown.window).empty());
        QCOMPARE(field(shown.window, "b")->text(), QString("0,3"));
    }

    void aPresetWritesItsTextsClearsAndPlots_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("aperiodic") << "апериод" << QStringList{"1,5", "5", "8", "10"};
        QTest::newRow("weak damping") << "слабоезат" << QStringList{"1,5", "0,02", "10", "10"};
        QTest::newRow("normal damping") << "нормальн" << QStringList{"1,5", "0,6", "15", "10"};
    }
    void aPresetWritesItsTextsClearsAndPlots() {
        QFETCH(QString, item);
        QFETCH(QStringList, texts);
        ShownWindow shown;
        clickVisible(button(shown.window, "Комманда1"));
        field(shown.window, "x")->setText("7");
        menuItem(shown.window, item)->trigger();
        const QStringList written{
            field(shown.window, "q0")->text(), field(shown.window, "b")->text(),
            field(shown.window, "w")->text(), field(shown.window, "f0")->text()};
        QCOMPARE(written, texts);
        QCOMPARE(field(shown.window, "x")->text(), QString("7"));
        const OscillationParameters parameters{texts[0].toStdString(), texts[1].toStdString(),
                                               texts[2].toStdString(), texts[3].toStdString()};
        QCOMPARE(drawn(shown.window), expectedPlot(parameters));
    }

    void aPresetDuringAPresetLeavesOnlyTheNewCurve() {
        ShownWindow shown;
        Pixels atSwitch;
        DuringPlot normal(midPlot, [&] {
            pixelsOf(shown.window, atSwitch);
            menuItem(shown.window, "нормальн")->trigger();
        });
        menuItem(shown.window, "слабоезат")->trigger();
        QVERIFY(normal.fired());
        QVERIFY(!atSwitch.empty());
        QCOMPARE(field(shown.window, "b")->text(), QString("0,6"));
        // The first preset's plot goes on with the new values; only the sample it had
        // computed before the switch, three points of the old curve, is drawn over them.
        const Pixels normalCurve = expectedPlot({"1,5", "0,6", "15", "10"});
        const Pixels pixels = drawn(shown.window);
        QVERIFY(isPartOf(pixels, normalCurve, expectedPlot({"1,5", "0,02", "10", "10"})));
        int differing = 0;
        for (const auto& [pixel, colour] : normalCurve)
            differing += contains(pixels, pixel, colour) ? 0 : 1;
        QVERIFY(pixels.size() <= normalCurve.size() + 3);
        QVERIFY(differing <= 3);
    }

    void clearDuringAPlotKeepsOnlyTheRestOfTheCurve() {
        ShownWindow shown;
        Pixels atClear;
        DuringPlot clear(midPlot, [&] {
            pixelsOf(shown.window, atClear);
            clickVisible(button(shown.window, "Комманда2"));
        });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(clear.fired());
        QVERIFY(!atClear.empty());

        const Pixels full = expectedPlot(initialParameters);
        const Pixels rest = drawn(shown.window);
        QVERIFY(!rest.empty());
        QVERIFY(isPartOf(rest, full));
        QVERIFY(rest.size() < full.size());
        // What was drawn before the click is gone, up to the column of the sample computed
        // just before it; the end of the curve is there.
        QVERIFY(rest.begin()->first.first >= atClear.rbegin()->first.first);
        QVERIFY(rest.begin()->first.first > 288);
        QCOMPARE(std::prev(rest.end())->first.first, 555);
    }

    void anEditOfBDuringAPlotChangesTheRestOfTheCurve() {
        ShownWindow shown;
        Pixels atEdit;
        DuringPlot edit(midPlot, [&] {
            pixelsOf(shown.window, atEdit);
            field(shown.window, "b")->setText("0");
        });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(edit.fired());

        const Pixels before = expectedPlot(initialParameters);
        const Pixels after = expectedPlot({"1,5", "0", "5", "10"});
        const Pixels pixels = drawn(shown.window);
        QVERIFY(isPartOf(pixels, before, after));
        // The start keeps the decaying envelope (only the last column drawn before the edit
        // may be drawn over); the end has the level one of b = 0, 1500 twips (100 pixels)
        // above and below the t axis, and not the old one.
        QVERIFY(!atEdit.empty());
        const int editColumn = atEdit.rbegin()->first.first;
        for (const auto& [pixel, colour] : atEdit)
            QVERIFY(contains(pixels, pixel, colour) || pixel.first == editColumn);
        QVERIFY(contains(pixels, {555, 36}, qRgb(0, 255, 0)));
        QVERIFY(contains(pixels, {555, 236}, qRgb(0, 255, 0)));
        for (const auto& [pixel, colour] : before)
            if (pixel.first == 555 && !after.count(pixel))
                QVERIFY(!pixels.count(pixel));
    }

    void anEmptiedFieldStopsThePlotAndTheProgramGoesOn() {
        ShownWindow shown;
        Pixels atEdit;
        MessageBoxAnswerer answerer;
        DuringPlot empty(midPlot, [&] {
            pixelsOf(shown.window, atEdit);
            field(shown.window, "w")->setText("");
        });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(empty.fired());
        QCOMPARE(answerer.texts,
                 QStringList{"Ошибка вычисления: «Круговая частота затух. кол. (w)»: в поле "
                             "записано не число."});
        // The sample computed before the edit is drawn after it; then the plot stops.
        const Pixels pixels = drawn(shown.window);
        QVERIFY(isPartOf(atEdit, pixels));
        QVERIFY(pixels.size() - atEdit.size() <= 3);
        QVERIFY(pixels.size() < expectedPlot(initialParameters).size());
        QCOMPARE(field(shown.window, "w")->text(), QString());

        field(shown.window, "w")->setText("5");
        clickVisible(button(shown.window, "Комманда1"));
        QCOMPARE(drawn(shown.window), expectedPlot(initialParameters));
        QCOMPARE(answerer.texts.size(), 1);
    }

    void aFailingPlotInsideAPlotIsReportedOnceByItsOwnClick() {
        ShownWindow shown;
        MessageBoxAnswerer answerer;
        DuringPlot inner(midPlot, [&] {
            field(shown.window, "q0")->setText("1e300");
            clickVisible(button(shown.window, "Комманда1")); // fails at its first point
            field(shown.window, "q0")->setText("1,5");
        });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(inner.fired());
        QCOMPARE(answerer.texts,
                 QStringList{"Ошибка вычисления кривой при t = 1e-05: переполнение."});
        QCOMPARE(drawn(shown.window), expectedPlot(initialParameters));
    }

    void aPlotFailingHalfwayKeepsWhatItDrew() {
        ShownWindow shown;
        MessageBoxAnswerer answerer;
        field(shown.window, "b")->setText("-200"); // exp(200 t) leaves the float range
        clickVisible(button(shown.window, "Комманда1"));
        QCOMPARE(answerer.texts,
                 QStringList{"Ошибка вычисления кривой при t = 0,40801: переполнение."});
        QVERIFY(!drawn(shown.window).empty());
        QVERIFY(shown.window.isVisible());
    }

    void calculateDuringAPlotWritesAtOnceAndThePlotGoesOn() {
        ShownWindow shown;
        QString periodAtOnce;
        DuringPlot calculate(midPlot, [&] {
            clickVisible(button(shown.window, "Комманда3"));
            periodAtOnce = field(shown.window, "tt")->text();
        });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(calculate.fired());
        QCOMPARE(periodAtOnce, QString("6"));
        QCOMPARE(field(shown.window, "l")->text(), QString("-0,916290731874155"));
        QCOMPARE(drawn(shown.window), expectedPlot(initialParameters));
    }

    void closingDuringNestedPlotsStopsThemAndEndsWithExitCodeZero() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Pixels atClose;
        bool innerStarted = false;
        DuringPlot close(2 * midPlot, [&] {
            pixelsOf(window, atClose);
            window.close();
        });
        DuringPlot inner(midPlot, [&] {
            innerStarted = true;
            clickVisible(button(window, "Комманда1"));
        });
        QTimer::singleShot(0, &window, [&] { clickVisible(button(window, "Комманда1")); });
        QTimer hang; // a close that does not end the loop fails instead of hanging
        hang.callOnTimeout([] { QCoreApplication::exit(1); });
        hang.start(20000);

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(innerStarted);
        QVERIFY(close.fired());
        QVERIFY(!window.isVisible());
        QVERIFY(!atClose.empty());
        QCOMPARE(drawn(window), atClose);
        QVERIFY(atClose.size() < expectedPlot(initialParameters).size());
    }
};

QTEST_MAIN(PlotCommandsTest)
#include "PlotCommandsTest.moc"

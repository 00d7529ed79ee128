// The point layer at the screen's device pixel ratio. CTest runs this at 100 %, 125 %,
// 150 % and 200 % (QT_SCALE_FACTOR), and the change of screens with two screens of
// different ratios.

#include "PlotSurface.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <limits>
#include <map>

namespace {

constexpr QSize clientArea(593, 415);

double screenRatio() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The last sample of a plot of the parameters, the one drawn last.
OscillationSample lastSample(const OscillationParameters& parameters) {
    double last = grid::firstT;
    for (double t = grid::firstT; t <= grid::lastT; t += grid::step)
        last = t;
    return sampleAt(parameters, last, commaFormat);
}

// The window's picture as it was last painted and flushed, in device pixels: the backing
// store of a raster window is an image.
const QImage* backingStoreImage(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    return device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

// Whether the window's backing store shows the point's dot of the surface's layer,
// `ratio` being the window's. A layer of another ratio than the window's is scaled to it:
// then it shows the device pixels of the window that lie in the dot's logical pixels.
bool backingStoreShows(MainWindow& window, const PlotPoint& point, double ratio) {
    const QImage* store = backingStoreImage(window);
    if (!store)
        return false;
    const auto* surface = window.findChild<PlotSurface*>();
    const double layerRatio = surface->points().devicePixelRatio();
    const QRectF dot = QRectF(expectedDot(point, layerRatio)) & QRectF(surface->points().rect());
    // The painter puts a fractional position on the nearest device pixel.
    const QPointF origin = QPointF(surface->mapTo(&window, QPoint(0, 0))) * ratio;
    const QRect shown(
        QPoint(qRound(origin.x() + dot.left() / layerRatio * ratio),
               qRound(origin.y() + dot.top() / layerRatio * ratio)),
        QSize(qRound(dot.width() / layerRatio * ratio), qRound(dot.height() / layerRatio * ratio)));
    if (shown.isEmpty())
        return false;
    const QRgb colour = qRgb(point.colour.red, point.colour.green, point.colour.blue);
    for (int row = shown.top(); row <= shown.bottom(); ++row)
        for (int column = shown.left(); column <= shown.right(); ++column)
            if (!store->valid(column, row) || store->pixel(column, row) != colour)
                return false;
    return true;
}

QScreen* screenOfRatio(double ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

void moveTo(QWidget& window, QScreen* screen) {
    window.move(screen->geometry().topLeft() + QPoint(50, 50));
}

} // namespace

class PlotSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    // Each point is a dot of one logical pixel rounded up to whole device pixels, the
    // pixels nearest its place, cut off by the edges.
    void aPointSetsItsDot_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<QRect>("at100");
        QTest::addColumn<QRect>("at125");
        QTest::addColumn<QRect>("at150");
        QTest::addColumn<QRect>("at200");
        QTest::newRow("origin") << 4320.0f << 2040.0f << QRect(288, 136, 1, 1)
                                << QRect(360, 170, 2, 2) << QRect(432, 204, 2, 2)
                                << QRect(576, 272, 2, 2);
        QTest::newRow("just under half a pixel")
            << 22.4f << 7.4f << QRect(1, 0, 1, 1) << QRect(1, 0, 2, 2) << QRect(2, 0, 2, 2)
            << QRect(3, 1, 2, 2);
        QTest::newRow("half a pixel rounds up")
            << 22.5f << 7.5f << QRect(2, 1, 1, 1) << QRect(2, 0, 2, 2) << QRect(2, 1, 2, 2)
            << QRect(3, 1, 2, 2);
        QTest::newRow("top left, rounded in")
            << -7.4f << -7.4f << QRect(0, 0, 1, 1) << QRect(0, 0, 1, 1) << QRect(0, 0, 1, 1)
            << QRect(0, 0, 1, 1);
        QTest::newRow("bottom right, rounded in")
            << 8887.4f << 6217.4f << QRect(592, 414, 1, 1) << QRect(740, 518, 2, 1)
            << QRect(888, 621, 2, 2) << QRect(1185, 829, 1, 1);
    }
    void aPointSetsItsDot() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(QRect, at100);
        QFETCH(QRect, at125);
        QFETCH(QRect, at150);
        QFETCH(QRect, at200);
        const std::map<double, QRect> dots{{1.0, at100}, {1.25, at125}, {1.5, at150}, {2.0, at200}};
        const auto found = dots.find(screenRatio());
        if (found == dots.end())
            QSKIP("no expected dots for this ratio");
        const QRect dot = found->second;
        PlotSurface surface(clientArea);
        surface.drawPoint({x, y, colours::curve});
        Pixels expected;
        for (int row = dot.top(); row <= dot.bottom(); ++row)
            for (int column = dot.left(); column <= dot.right(); ++column)
                expected[{column, row}] = qRgb(255, 0, 0);
        QCOMPARE(drawnPixels(surface.points()), expected);
    }

    void aPointOutsideTheAreaIsNotShown_data() {
        constexpr float huge = std::numeric_limits<float>::max();
        constexpr float infinity = std::numeric_limits<float>::infinity();
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::newRow("left of the area") << -7.6f << 100.0f;
        QTest::newRow("above the area") << 100.0f << -7.6f;
        QTest::newRow("right of the area") << 8887.5f << 100.0f;
        QTest::newRow("below the area") << 100.0f << 6217.5f;
        QTest::newRow("largest float") << huge << huge;
        QTest::newRow("lowest float") << -huge << -huge;
        QTest::newRow("huge y only") << 4320.0f << 1e30f;
        QTest::newRow("beyond int") << 4e10f << 2040.0f;
        QTest::newRow("infinite") << infinity << -infinity;
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 2040.0f;
    }
    void aPointOutsideTheAreaIsNotShown() {
        QFETCH(float, x);
        QFETCH(float, y);
        PlotSurface surface(clientArea);
        surface.drawPoint({x, y, colours::curve});
        QVERIFY(drawnPixels(surface.points()).empty());
    }

    // At a ratio of 1.25 or more neighbouring dots overlap: the later one wins.
    void aLaterPointIsDrawnOverAnEarlierOne() {
        PlotSurface surface(clientArea);
        const PlotPoint envelope{4500.0f, 1500.0f, colours::envelope};
        const PlotPoint curve{4507.0f, 1504.0f, colours::curve};
        surface.drawPoint(envelope);
        surface.drawPoint(curve);
        Pixels expected;
        for (const PlotPoint& point : {envelope, curve}) {
            const QRect dot = expectedDot(point, screenRatio());
            for (int row = dot.top(); row <= dot.bottom(); ++row)
                for (int column = dot.left(); column <= dot.right(); ++column)
                    expected[{column, row}] =
                        qRgb(point.colour.red, point.colour.green, point.colour.blue);
        }
        QVERIFY(expectedDot(envelope, screenRatio()).intersects(expectedDot(curve, screenRatio())));
        QCOMPARE(drawnPixels(surface.points()), expected);
    }

    // A pixel of the layer is an index into its colours, of which a byte holds 255 besides
    // transparent; a point of yet another colour is not drawn.
    void aLayerHoldsUpTo255Colours() {
        PlotSurface surface(clientArea);
        for (int index = 0; index <= 255; ++index)
            surface.drawPoint({index * 30.0f, 30.0f, {static_cast<std::uint8_t>(index), 1, 2}});
        const Pixels drawn = drawnPixels(surface.points());
        const QRect first = expectedDot({0.0f, 30.0f, {}}, screenRatio());
        const QRect last = expectedDot({254 * 30.0f, 30.0f, {}}, screenRatio());
        QCOMPARE(drawn.at({first.right(), first.bottom()}), qRgb(0, 1, 2));
        QCOMPARE(drawn.at({last.right(), last.bottom()}), qRgb(254, 1, 2));
        const QRect beyond = expectedDot({255 * 30.0f, 30.0f, {}}, screenRatio());
        for (const auto& [pixel, colour] : drawn)
            QVERIFY(!beyond.contains(pixel.first, pixel.second));
        QCOMPARE(surface.points().colorCount(), 256);
    }

    void pointsArePaintedAndSurviveARepaint() {
        PlotSurface surface(clientArea);
        surface.drawPoint({4500.0f, 1500.0f, colours::curve});
        surface.drawPoint({4515.0f, 1500.0f, colours::envelope});
        surface.repaint();
        const QImage shown = surface.grab().toImage();
        // The device pixels at the centres of logical pixels (300, 100) and (301, 100).
        const double ratio = screenRatio();
        const int row = static_cast<int>(100.5 * ratio);
        QCOMPARE(shown.pixel(static_cast<int>(300.5 * ratio), row), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(static_cast<int>(301.5 * ratio), row), qRgb(0, 255, 0));
    }

    void clearErasesEveryPoint() {
        PlotSurface surface(clientArea);
        for (int column = 0; column < 593; ++column)
            surface.drawPoint({column * 15.0f, column * 10.0f, colours::envelope});
        QVERIFY(!drawnPixels(surface.points()).empty());
        surface.clear();
        QVERIFY(drawnPixels(surface.points()).empty());
    }

    // The whole plot of the initial texts, in the window: the layer is one image of the
    // client area at the screen's ratio, holding the dots the sampler's points predict,
    // and the screen shows the last sample's once the last refresh is through.
    void aPlotLeavesThePredictedDotsAndTheScreenShowsTheLast() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const double ratio = window.devicePixelRatioF();
        QCOMPARE(ratio, screenRatio());
        auto* surface = window.findChild<PlotSurface*>();
        QVERIFY(surface->points().isNull());

        clickVisible(button(window, "Комманда1"));
        const QImage& layer = surface->points();
        QCOMPARE(layer.devicePixelRatio(), ratio);
        QCOMPARE(layer.size(), layerSize(ratio));
        const Pixels drawn = drawnPixels(layer);
        QCOMPARE(drawn, expectedPlotAt(initialParameters, ratio));
        if (ratio == 1.0)
            QCOMPARE(drawn, expectedPlot(initialParameters));

        // The last sample's envelope points lie clear of the controls; its curve point
        // lies on the t axis, under the line.
        QVERIFY(backingStoreImage(window));
        const OscillationSample last = lastSample(initialParameters);
        for (int n = 1; n <= 2; ++n) {
            const PlotPoint point = toPlotPoint(last, n);
            QVERIFY(!surface->childAt(static_cast<int>(point.x / 15 + 0.5),
                                      static_cast<int>(point.y / 15 + 0.5)));
            QTRY_VERIFY(backingStoreShows(window, point, ratio));
        }

        // A second plot draws into the same layer; Clear drops it.
        clickVisible(button(window, "Комманда1"));
        QCOMPARE(surface->points().size(), layerSize(ratio));
        QCOMPARE(drawnPixels(surface->points()), expectedPlotAt(initialParameters, ratio));
        clickVisible(button(window, "Комманда2"));
        QVERIFY(surface->points().isNull());
    }

    // A window moved to a screen of another ratio keeps its layer, and a plot running
    // meanwhile goes on drawing into it, until Clear; the next plot has the new ratio.
    void aLayerKeepsItsRatioAcrossAChangeOfScreenUntilClear() {
        QScreen* standard = screenOfRatio(1.0);
        QScreen* dense = screenOfRatio(2.0);
        if (!standard || !dense)
            QSKIP("needs a screen at 100 % and one at 200 %");
        MainWindow window(commaFormat);
        moveTo(window, standard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatioF(), 1.0);
        auto* surface = window.findChild<PlotSurface*>();

        DuringPlot move(400, [&] { moveTo(window, dense); });
        double ratioLater = 0.0;
        DuringPlot look(800, [&] { ratioLater = window.devicePixelRatioF(); });
        clickVisible(button(window, "Комманда1"));
        QVERIFY(move.fired());
        QVERIFY(look.fired());
        QCOMPARE(ratioLater, 2.0);
        QCOMPARE(surface->points().devicePixelRatio(), 1.0);
        QCOMPARE(surface->points().size(), layerSize(1.0));
        QCOMPARE(drawnPixels(surface->points()), expectedPlotAt(initialParameters, 1.0));
        // Shown at the new ratio, each point as large as a logical pixel.
        const PlotPoint upper = toPlotPoint(lastSample(initialParameters), 1);
        QTRY_VERIFY(backingStoreShows(window, upper, 2.0));

        clickVisible(button(window, "Комманда2"));
        clickVisible(button(window, "Комманда1"));
        QCOMPARE(surface->points().devicePixelRatio(), 2.0);
        QCOMPARE(surface->points().size(), layerSize(2.0));
        QCOMPARE(drawnPixels(surface->points()), expectedPlotAt(initialParameters, 2.0));
        QTRY_VERIFY(backingStoreShows(window, upper, 2.0));
    }
};

QTEST_MAIN(PlotSurfaceTest)
#include "PlotSurfaceTest.moc"

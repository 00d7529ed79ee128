/*
 * Checks where a plot surface puts a point, which points it drops, and that drawn points show when
 * painted and vanish on clearing. Coordinates go in as twips, 15 to a pixel, and the results are
 * mostly read back as a map of the non-transparent pixels, so a stray pixel fails a test as surely
 * as a missing one.
 */
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QTest>

#include <limits>

class PlotSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void aPointSetsTheNearestPixel_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("origin") << 4320.0f << 2040.0f << 288 << 136;
        QTest::newRow("just under half a pixel") << 22.4f << 7.4f << 1 << 0;
        // 22.5 / 15 = 1.5 goes to column 2 and 7.5 / 15 = 0.5 to row 1, whereas 22.4 / 15 = 1.49
        // above stays in column 1.
        QTest::newRow("half a pixel rounds up") << 22.5f << 7.5f << 2 << 1;
        QTest::newRow("top left, rounded in") << -7.4f << -7.4f << 0 << 0;
        QTest::newRow("bottom right, rounded in") << 8887.4f << 6217.4f << 592 << 414;
    }
    void aPointSetsTheNearestPixel() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, column);
        QFETCH(int, row);
        PlotSurface surface(QSize(593, 415));
        surface.drawPoint({x, y, colours::curve});
        const Pixels expected{{{column, row}, qRgb(255, 0, 0)}};
        QCOMPARE(drawnPixels(surface.points()), expected);
    }

    void aPointOutsideTheAreaIsNotShown_data() {
        constexpr float huge = std::numeric_limits<float>::max();
        constexpr float infinity = std::numeric_limits<float>::infinity();
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::newRow("left of the area") << -7.6f << 100.0f;
        QTest::newRow("above the area") << 100.0f << -7.6f;
        // 8887.5 / 15 = 592.5 rounds to 593, one past the last column; 8887.4 would still land on
        // 592.
        QTest::newRow("right of the area") << 8887.5f << 100.0f;
        QTest::newRow("below the area") << 100.0f << 6217.5f;
        QTest::newRow("largest float") << huge << huge;
        QTest::newRow("lowest float") << -huge << -huge;
        QTest::newRow("huge y only") << 4320.0f << 1e30f;
        // 4e10 / 15 is about 2.7e9, above the largest 32-bit int, so the range has to be checked
        // before any narrowing to int.
        QTest::newRow("beyond int") << 4e10f << 2040.0f;
        QTest::newRow("infinite") << infinity << -infinity;
        // NaN fails every ordered comparison, so a check that merely looks for values below or
        // above the limits would let it through.
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 2040.0f;
    }
    void aPointOutsideTheAreaIsNotShown() {
        QFETCH(float, x);
        QFETCH(float, y);
        PlotSurface surface(QSize(593, 415));
        surface.drawPoint({x, y, colours::curve});
        QVERIFY(drawnPixels(surface.points()).empty());
    }

    void pointsArePaintedAndSurviveARepaint() {
        PlotSurface surface(QSize(593, 415));
        surface.drawPoint({4500.0f, 1500.0f, colours::curve});
        surface.drawPoint({4515.0f, 1500.0f, colours::envelope});
        surface.repaint();
        // grab() renders the widget into a new pixmap, so the colours must come from points the
        // surface has kept. The two points are neighbours, columns 300 and 301, which also shows
        // that neither covers the other.
        const QImage shown = surface.grab().toImage();
        QCOMPARE(shown.pixel(300, 100), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(301, 100), qRgb(0, 255, 0));
    }

    void clearErasesEveryPoint() {
        PlotSurface surface(QSize(593, 415));
        for (int column = 0; column < 593; ++column)
            surface.drawPoint({column * 15.0f, column * 10.0f, colours::envelope});
        // Without this check the test would also pass if nothing had been drawn.
        QVERIFY(!drawnPixels(surface.points()).empty());
        surface.clear();
        QVERIFY(drawnPixels(surface.points()).empty());
    }
};

// The moc output included below supplies the meta-object through which Qt Test finds the slots and
// their _data partners.
QTEST_MAIN(PlotSurfaceTest)
#include "PlotSurfaceTest.moc"

#include "WindowIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

// What a window gets of an icon: its pixels as X11 and Windows take them, and its ratio.
struct Picture {
    QImage pixels;
    qreal ratio;
};

Picture pictureOf(const QIcon& icon, int size, qreal ratio, QIcon::Mode mode) {
    const QPixmap pixmap = icon.pixmap(QSize(size, size), ratio, mode);
    return {pixmap.toImage().convertToFormat(QImage::Format_ARGB32), pixmap.devicePixelRatio()};
}

} // namespace

class WindowIconEngineTest : public QObject {
    Q_OBJECT

private slots:
    // The sizes X11 asks for at 100 % and 200 %, Windows' at 100 %, 150 % and 200 %, and
    // sizes of neither: the same pixels as the SVG drawn by Qt's own icon engine.
    void everySizeIsTheSvgsPicture_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QIcon::Mode>("mode");
        for (int size : {16, 24, 32, 48, 64, 100, 128})
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%d at %g", size, ratio) << size << ratio << QIcon::Normal;
        QTest::newRow("disabled 16") << 16 << 1.0 << QIcon::Disabled;
        QTest::newRow("selected 32 at 2") << 32 << 2.0 << QIcon::Selected;
    }
    void everySizeIsTheSvgsPicture() {
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        QFETCH(QIcon::Mode, mode);
        const QIcon svg(":/icon.svg");
        const Picture expected = pictureOf(svg, size, ratio, mode);
        QVERIFY(!expected.pixels.isNull());
        const Picture shown = pictureOf(windowIcon(), size, ratio, mode);
        QCOMPARE(shown.pixels.size(), expected.pixels.size());
        QCOMPARE(shown.ratio, expected.ratio);
        QVERIFY(shown.pixels == expected.pixels);
    }

    // X11 takes the sizes an icon lists, or four of its own for one that lists none.
    void listsTheSizesTheSvgLists() {
        const QIcon icon = windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QIcon(":/icon.svg").availableSizes());
        QCOMPARE(icon.actualSize(QSize(48, 24)), QIcon(":/icon.svg").actualSize(QSize(48, 24)));
    }

    // Painted into a widget or a menu, as the SVG's icon paints.
    void paintsAsTheSvg() {
        const auto painted = [](const QIcon& icon) {
            QImage image(48, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            icon.paint(&painter, image.rect());
            return image;
        };
        QVERIFY(painted(windowIcon()) == painted(QIcon(":/icon.svg")));
    }
};

QTEST_MAIN(WindowIconEngineTest)
#include "WindowIconEngineTest.moc"

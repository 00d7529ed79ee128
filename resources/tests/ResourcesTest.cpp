/*
 * Checks the pictures compiled into the program: that the SVGs load, that the small icons keep to
 * sixteen colours, that the PNGs match their SVGs, and that the arrowheads keep their shape when
 * stretched. Qt Test calls the slot ending in _data first and then runs the slot of the same name
 * once for each row it added. The two drawing helpers differ in pixel format, which matters for
 * the exact comparison.
 */
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

namespace {

// The picture is stretched to the whole image without keeping its proportions, which the arrowhead
// test relies on.
QImage render(const QString& path, QSize size) {
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// As Qt's SVG icon engine and the main window drew the pictures: onto transparent
// premultiplied pixels.
QImage renderAsQtDraws(const QString& path, QSize size) {
    // Premultiplied pixels round half-transparent colours differently from plain ARGB32, so
    // drawing in the other format could change edge pixels and break the comparison.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter);
    // Finishes the drawing before the pixels are read for the conversion.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The margins let slightly antialiased pixels pass as black.
bool isBlack(QRgb pixel) {
    return qAlpha(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreEmbedded_data() {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {":/icon.svg", ":/arrow-up.svg", ":/arrow-right.svg", ":/banner.svg"})
            QTest::newRow(path) << QString(path);
    }
    void picturesAreEmbedded() {
        QFETCH(QString, path);
        // A path missing from the resources also ends up here, as a renderer that is not valid.
        QVERIFY(QSvgRenderer(path).isValid());
    }

    void iconRenderingsHaveSixteenColours_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::newRow("16") << ":/icon-16.png" << 16;
        QTest::newRow("32") << ":/icon-32.png" << 32;
    }
    void iconRenderingsHaveSixteenColours() {
        QFETCH(QString, path);
        QFETCH(int, size);
        const QImage image(path);
        QCOMPARE(image.size(), QSize(size, size));
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                colours.insert(image.pixel(x, y));
        // QRgb includes alpha, so a transparent pixel counts as a colour of its own.
        QVERIFY(colours.size() <= 16);
        // The black screen in the middle, the grey bezel at the left edge.
        QVERIFY(colours.contains(qRgb(0, 0, 0)));
        const QColor bezel = image.pixelColor(1, size / 2);
        QCOMPARE(bezel.red(), bezel.green());
        QCOMPARE(bezel.green(), bezel.blue());
        // Equal red, green and blue make a grey; this bound keeps it in the lighter half, apart
        // from the black screen.
        QVERIFY(bezel.red() >= 0x80);
    }

    // The pictures shown in place of an SVG are its renderings, pixel for pixel.
    void renderingsAreTheirSvgsPictures_data() {
        QTest::addColumn<QString>("rendering");
        QTest::addColumn<QString>("svg");
        for (int size : {16, 32, 64, 128, 256})
            QTest::addRow("icon %d", size)
                << QString(":/window-icon-%1.png").arg(size) << QString(":/icon.svg");
        QTest::newRow("arrow up") << ":/arrow-up.png"
                                  << ":/arrow-up.svg";
        QTest::newRow("arrow right") << ":/arrow-right.png"
                                     << ":/arrow-right.svg";
    }
    void renderingsAreTheirSvgsPictures() {
        QFETCH(QString, rendering);
        QFETCH(QString, svg);
        const QImage shown = QImage(rendering).convertToFormat(QImage::Format_ARGB32);
        // Has to come before the drawing, which takes its size from this image.
        QVERIFY(!shown.isNull());
        const QImage drawn = renderAsQtDraws(svg, shown.size());
        if (shown != drawn) {
            // The SVG has changed: its new rendering, to be copied into resources/.
            const QString name = rendering.mid(2);
            // Without its leading ":/", the resource path is a plain file name: ":/arrow-up.png"
            // is saved as arrow-up.png in the current directory. The test still fails after
            // saving.
            QVERIFY(drawn.save(name));
            QFAIL(qPrintable(rendering + " differs from " + svg + "; rendered again into " +
                             QDir::current().absoluteFilePath(name)));
        }
    }

    // Black triangles that fill their boxes with the apex outwards, however the box is
    // stretched.
    void arrowheadsPointOutwards_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("apex");
        QTest::addColumn<QPoint>("baseEnd1");
        QTest::addColumn<QPoint>("baseEnd2");
        QTest::addColumn<QPoint>("outside");
        // In a box 22 wide and 60 high the triangle is only about 22 · 6 / 60 = 2 pixels wide at
        // row 6, so the apex is sampled there and not at the very tip. The base ends are the
        // bottom corner pixels, 0 and 21 across at row 59.
        QTest::newRow("up") << ":/arrow-up.svg" << QSize(22, 60) << QPoint(11, 6) << QPoint(0, 59)
                            << QPoint(21, 59) << QPoint(2, 2);
        QTest::newRow("right") << ":/arrow-right.svg" << QSize(60, 22) << QPoint(54, 11)
                               << QPoint(0, 0) << QPoint(0, 21) << QPoint(57, 2);
    }
    void arrowheadsPointOutwards() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QPoint, apex);
        QFETCH(QPoint, baseEnd1);
        QFETCH(QPoint, baseEnd2);
        QFETCH(QPoint, outside);
        const QImage image = render(path, size);
        QVERIFY(isBlack(image.pixel(apex)));
        QVERIFY(isBlack(image.pixel(baseEnd1)));
        QVERIFY(isBlack(image.pixel(baseEnd2)));
        // Full transparency beside the tip shows that the shape narrows; a filled box would pass
        // the three checks above.
        QCOMPARE(qAlpha(image.pixel(outside)), 0);
    }
};

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"

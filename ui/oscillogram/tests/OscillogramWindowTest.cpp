#include "OscillogramWindow.h"
#include "GraticuleMap.h"
#include "JournalQuantities.h"
#include "JournalTestSupport.h"
#include "JournalWindow.h"
#include "MainWindow.h"
#include "MeasurementCalculator.h"
#include "MeasurementTexts.h"
#include "NumberText.h"
#include "OscillogramGenerator.h"
#include "OscillogramMeasurements.h"
#include "OscillogramView.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// The markers' fill colours, as the view draws them.
constexpr QRgb maximumFill = qRgb(235, 45, 45);
constexpr QRgb minimumFill = qRgb(60, 120, 255);

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage imageOf(const GeneratedOscillogram& oscillogram) {
    return QImage(oscillogram.pixels.data(), static_cast<int>(oscillogram.width),
                  static_cast<int>(oscillogram.height), static_cast<int>(oscillogram.width * 3),
                  QImage::Format_RGB888)
        .copy();
}

// A clean green trace on a black screen with its graticule, five periods across, its
// maxima and minima half a division or more inside the screen's edges.
GeneratedOscillogram cleanOscillogram() {
    OscillogramCase shown;
    shown.width = 1000;
    shown.height = 800;
    shown.phase = -std::acos(0.0);
    return generateOscillogram(shown);
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The main window with its oscillogram window opened from the "Правка" menu.
struct Opened {
    MainWindow main{commaFormat};
    OscillogramWindow* window = nullptr;

    Opened() {
        main.show();
        QAction* command = main.findChild<QAction*>("открытьОсциллограмму");
        if (!command)
            qFatal("no command to open the oscillogram");
        command->trigger();
        window = main.findChild<OscillogramWindow*>("осциллограмма");
        if (!window || !window->isVisible())
            qFatal("the oscillogram window is not shown");
        if (!QTest::qWaitForWindowExposed(window))
            qFatal("the oscillogram window is not exposed");
    }

    // Opens a file through the window's "Открыть…" and its dialog, answering the modal
    // windows that follow it; gives their texts.
    QStringList open(const QString& path, QStringList answers = {}) {
        answers.prepend(path);
        ModalAnswerer answerer(answers);
        button(*window, "открыть")->click();
        if (!answerer.done())
            qFatal("not every answer was given");
        return answerer.texts;
    }

    OscillogramView& view() { return *window->findChild<OscillogramView*>(); }
    QString results() { return window->findChild<QLabel*>("результаты")->text(); }
};

void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Drags with the left button in small steps, as a hand moves the pointer.
void drag(QWidget& widget, QPointF from, QPointF to) {
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    constexpr int steps = 40;
    for (int step = 1; step <= steps; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / steps, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

std::vector<Extreme> maximaOf(const std::vector<Extreme>& extremes) {
    std::vector<Extreme> maxima;
    for (const Extreme& extreme : extremes)
        if (extreme.maximum)
            maxima.push_back(extreme);
    return maxima;
}

bool near(const Extreme& a, const Extreme& b) {
    constexpr double tolerance = 0.01; // divisions
    return a.maximum == b.maximum && std::fabs(a.x - b.x) < tolerance &&
           std::fabs(a.y - b.y) < tolerance;
}

QString figure(double value) {
    return QString::fromStdString(formatSignificant(value, 4, commaFormat));
}

} // namespace

class OscillogramWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own file dialog, which the tests answer, also where the platform has its own.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // The graticule found and drawn, and a marker drawn on every maximum and minimum of
    // the generated truth, none besides; the measurements are those of the markers.
    void aPictureShowsItsGraticuleAndMarkersOnTheMaxima() {
        const GeneratedOscillogram truth = cleanOscillogram();
        QTemporaryDir folder;
        Opened opened;
        QCOMPARE(opened.open(writeFile(folder, "экран.png", pngOf(imageOf(truth)))), QStringList{});
        QCOMPARE(opened.window->windowTitle(), QString("Осциллограмма — экран.png"));
        const OscillogramView& view = opened.view();
        const OscillogramScene& scene = view.scene();
        QVERIFY(scene.graticule);
        QCOMPARE(scene.graticule->columns, 10);
        QCOMPARE(scene.graticule->rows, 8);
        QCOMPARE(maximaOf(scene.extremes).size(), truth.maxima.size());
        QCOMPARE(scene.extremes.size(), truth.maxima.size() + truth.minima.size());
        QVERIFY(scene.zeroLine);

        // Where the truth's extremes are drawn, through the picture's own corners, the
        // view shows a marker of their kind.
        const GraticuleMap truthMap = GraticuleMap::fromCorners(truth.corners, 10, 8);
        const QImage shown = opened.view().grab().toImage();
        const double ratio = shown.devicePixelRatio();
        for (const auto& [extremes, fill] :
             {std::pair{truth.maxima, maximumFill}, std::pair{truth.minima, minimumFill}})
            for (const Extreme& extreme : extremes) {
                const QPointF at = view.pictureToView(truthMap.toPixel({extreme.x, extreme.y}));
                QCOMPARE(shown.pixel((at * ratio).toPoint()), fill);
            }

        const OscillogramMeasurements expected =
            measureOscillogram(scene.extremes, *scene.zeroLine);
        QVERIFY(opened.window->measurements());
        QCOMPARE(*opened.window->measurements()->distance.mean, *expected.distance.mean);
        QVERIFY(std::fabs(*expected.distance.mean - truth.period) < 0.01 * truth.period);
        QVERIFY(opened.results().contains("x = " + figure(*expected.distance.mean) + " дел."));

        // The second pair chosen: A(t) and A(t+T) are the second and third maxima's heights.
        const std::vector<Extreme> maxima = maximaOf(scene.extremes);
        auto* pair = opened.window->findChild<QComboBox*>("пара");
        QCOMPARE(pair->count(), static_cast<int>(maxima.size() - 1));
        pair->setCurrentIndex(1);
        QCOMPARE(opened.window->measurements()->pair, std::size_t{1});
        QCOMPARE(opened.window->measurements()->amplitude, maxima[1].y - *scene.zeroLine);
        QCOMPARE(opened.window->measurements()->amplitudeLater, maxima[2].y - *scene.zeroLine);
        QVERIFY(
            opened.results().contains("Пара 2: A(t) = " + figure(maxima[1].y - *scene.zeroLine)));
    }

    // The third maximum dragged onto the second's place, after the second is deleted:
    // the marker snaps to the trace's maximum there and the results are the new markers'.
    void aDraggedMarkerSnapsAndTheResultsFollow() {
        const GeneratedOscillogram truth = cleanOscillogram();
        QTemporaryDir folder;
        Opened opened;
        opened.open(writeFile(folder, "экран.png", pngOf(imageOf(truth))));
        OscillogramView& view = opened.view();
        const std::vector<Extreme> before = maximaOf(view.scene().extremes);
        QVERIFY(before.size() >= 4);
        const QPointF second = view.toView({before[1].x, before[1].y});
        const QPointF third = view.toView({before[2].x, before[2].y});

        sendMouse(view, QEvent::MouseButtonPress, second, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, second, Qt::NoButton);
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(maximaOf(view.scene().extremes).size(), before.size() - 1);
        QVERIFY(opened.window->measurements());
        QCOMPARE(opened.window->measurements()->distance.count, before.size() - 2);

        drag(view, third, second);
        const std::vector<Extreme> after = maximaOf(view.scene().extremes);
        QCOMPARE(after.size(), before.size() - 1);
        // Snapped as extremeNear refines, which may differ from the first finding in the
        // last digits.
        QVERIFY(near(after[1], before[1]));
        QCOMPARE(after[2], before[3]);
        const OscillogramScene& scene = view.scene();
        const OscillogramMeasurements expected =
            measureOscillogram(scene.extremes, *scene.zeroLine);
        QVERIFY(opened.window->measurements());
        QCOMPARE(*opened.window->measurements()->distance.mean, *expected.distance.mean);
        QVERIFY(opened.results().contains("x = " + figure(*expected.distance.mean) + " дел."));

        // A double click on the third maximum's place marks it again.
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, third.toPoint());
        QCOMPARE(maximaOf(view.scene().extremes).size(), before.size());
        QVERIFY(opened.window->measurements());
        QCOMPARE(opened.window->measurements()->distance.count, before.size() - 1);
    }

    // The zero line dragged up lowers every height, and A(t) with them.
    void theZeroLineDraggedChangesTheAmplitudes() {
        const GeneratedOscillogram truth = cleanOscillogram();
        QTemporaryDir folder;
        Opened opened;
        opened.open(writeFile(folder, "экран.png", pngOf(imageOf(truth))));
        OscillogramView& view = opened.view();
        const double zero = *view.scene().zeroLine;
        const Extreme first = maximaOf(view.scene().extremes).front();
        // Half a division up, a little right of the first maximum, where no marker is.
        const QPointF from = view.toView({first.x + 0.3, zero});
        const QPointF to = view.toView({first.x + 0.3, zero + 0.5});
        drag(view, from, to);
        const double moved = *view.scene().zeroLine;
        QVERIFY(std::fabs(moved - (zero + 0.5)) < 0.02);
        QVERIFY(opened.window->measurements());
        QCOMPARE(opened.window->measurements()->amplitude, first.y - moved);
    }

    // "Перенести в расчёт" writes x, A(t) and A(t+T) with the decimal comma, k stays;
    // "Подсчитать" then gives T = x·k as the calculator does on the same texts.
    void transferredReadingsCalculateAsTyped() {
        const GeneratedOscillogram truth = cleanOscillogram();
        QTemporaryDir folder;
        Opened opened;
        opened.open(writeFile(folder, "экран.png", pngOf(imageOf(truth))));
        QVERIFY(opened.window->measurements());
        const OscillogramMeasurements& measured = *opened.window->measurements();
        const QString k = field(opened.main, "k")->text();
        const QString inductance = field(opened.main, "ind")->text();
        button(*opened.window, "перенестиВРасчёт")->click();
        const std::string x = formatNumber(*measured.distance.mean, commaFormat);
        QCOMPARE(field(opened.main, "x")->text(), QString::fromStdString(x));
        QCOMPARE(field(opened.main, "a")->text(),
                 QString::fromStdString(formatNumber(measured.amplitude, commaFormat)));
        QCOMPARE(field(opened.main, "at")->text(),
                 QString::fromStdString(formatNumber(measured.amplitudeLater, commaFormat)));
        QVERIFY(field(opened.main, "x")->text().contains(','));
        QCOMPARE(field(opened.main, "k")->text(), k);
        QCOMPARE(field(opened.main, "ind")->text(), inductance);

        MeasurementTexts typed({x, k.toStdString(), formatNumber(measured.amplitude, commaFormat),
                                formatNumber(measured.amplitudeLater, commaFormat),
                                inductance.toStdString(), "", "", "", ""});
        calculateMeasurements(typed, commaFormat);
        clickVisible(button(opened.main, "Комманда3"));
        for (const auto& [name, quantity] :
             {std::pair{"tt", MeasurementField::Tt}, std::pair{"l", MeasurementField::L},
              std::pair{"betta", MeasurementField::Betta}, std::pair{"c", MeasurementField::C}})
            QCOMPARE(field(opened.main, name)->text(),
                     QString::fromStdString(typed.text(quantity)));
        const double period =
            parseNumber(field(opened.main, "tt")->text().toStdString(), commaFormat);
        const double sweep = parseNumber(k.toStdString(), commaFormat);
        QVERIFY(std::fabs(period - *measured.distance.mean * sweep) <= 1e-12 * std::fabs(period));
    }

    // A journal row for each pair of successive maxima, as Calculate records it.
    void everyPeriodGoesToTheJournal() {
        const GeneratedOscillogram truth = cleanOscillogram();
        QTemporaryDir folder;
        Opened opened;
        opened.open(writeFile(folder, "экран.png", pngOf(imageOf(truth))));
        const OscillogramScene& scene = opened.view().scene();
        const std::vector<Extreme> maxima = maximaOf(scene.extremes);
        button(*opened.window, "перенестиВЖурнал")->click();
        JournalWindow* journal = openJournal(opened.main);
        QVERIFY(journal);
        const QList<QStringList> rows = shownRows(*journal);
        QCOMPARE(rows.size(), static_cast<qsizetype>(maxima.size() - 1));
        const std::string k = field(opened.main, "k")->text().toStdString();
        const std::string inductance = field(opened.main, "ind")->text().toStdString();
        for (std::size_t i = 0; i + 1 < maxima.size(); ++i) {
            MeasurementTexts expected({formatNumber(maxima[i + 1].x - maxima[i].x, commaFormat), k,
                                       formatNumber(maxima[i].y - *scene.zeroLine, commaFormat),
                                       formatNumber(maxima[i + 1].y - *scene.zeroLine, commaFormat),
                                       inductance, "", "", "", ""});
            calculateMeasurements(expected, commaFormat);
            QStringList texts{QString::number(i + 1)};
            for (MeasurementField quantity : journalQuantities::columns)
                texts << QString::fromStdString(expected.text(quantity));
            QCOMPARE(rows[static_cast<qsizetype>(i)], texts);
        }
    }

    // Without a graticule, two points clicked 500 pixels apart and "5 см" typed set a scale of
    // 100 pixels a centimetre: a trace with a period of 200 pixels gives x = 2 cm.
    void twoPointsAndTheirDistanceSetTheScale() {
        QImage picture(1000, 600, QImage::Format_RGB888);
        picture.fill(Qt::black);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(40, 255, 80), 2.0));
            QPainterPath path;
            for (int column = 0; column < 1000; ++column) {
                const double y = 300.0 - 200.0 * std::exp(-column / 900.0) *
                                             std::sin(2.0 * std::numbers::pi * column / 200.0);
                if (column == 0)
                    path.moveTo(column, y);
                else
                    path.lineTo(column, y);
            }
            painter.drawPath(path);
        }
        QTemporaryDir folder;
        Opened opened;
        opened.open(writeFile(folder, "без-сетки.png", pngOf(picture)));
        OscillogramView& view = opened.view();
        QVERIFY(!view.scene().graticule);
        QVERIFY(!view.hasUnits());
        QVERIFY(!opened.window->measurements());

        field(*opened.window, "расстояние")->setText("5");
        opened.window->findChild<QComboBox*>("единица")->setCurrentIndex(1);
        button(*opened.window, "масштаб")->click();
        for (const PlanePoint pixel : {PlanePoint{100.0, 300.0}, PlanePoint{600.0, 300.0}})
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                              view.pictureToView(pixel).toPoint());
        QVERIFY(view.hasUnits());
        QVERIFY(!button(*opened.window, "масштаб")->isChecked());
        QVERIFY(opened.window->measurements());
        const double x = *opened.window->measurements()->distance.mean;
        // The clicks land on whole pixels of the view, about 1.4 pixels of the picture.
        QVERIFY2(std::fabs(x - 2.0) < 0.02, qPrintable(QString::number(x)));
        QVERIFY(opened.results().contains(" см"));
    }

    // A scope's file: its trace in its own time, x the period in it, and the k it asks for.
    void aScopeFileIsMeasuredInItsTime() {
        const GeneratedScopeFile truth = generateScopeFile(3);
        QTemporaryDir folder;
        Opened opened;
        QCOMPARE(opened.open(writeFile(folder, "канал.csv", QByteArray::fromStdString(truth.text))),
                 QStringList{});
        const OscillogramScene& scene = opened.view().scene();
        QVERIFY(scene.picture.isNull());
        // One at an end may be left out: there the finder cannot tell that the trace falls
        // again.
        const std::size_t found = maximaOf(scene.extremes).size();
        QVERIFY2(found == truth.maxima || found + 1 == truth.maxima,
                 qPrintable(QString("%1 of %2").arg(found).arg(truth.maxima)));
        QVERIFY(opened.window->measurements());
        const double x = *opened.window->measurements()->distance.mean;
        QVERIFY2(std::fabs(x - truth.period) < 1e-3 * truth.period, qPrintable(QString::number(x)));
        QVERIFY(opened.results().contains("k = 1"));
    }

    // A refused file: its name and line told, what was shown stays.
    void aRefusedFileNamesItsLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray header = "Time (s),CH1 (V)\n";
        QByteArray samples;
        for (int i = 0; i < 10; ++i)
            samples += QByteArray::number(i * 0.001) + "," + QByteArray::number(std::cos(i)) + "\n";
        QTest::newRow("not a number") << header + samples + "0.02,абв\n"
                                      << "строка 12: записано не число";
        QTest::newRow("cells") << header + samples + "0.02,1,2\n"
                               << "строка 12: 3 ячейки, а в первой строке чисел их другое число";
        QTest::newRow("time") << header + samples + "0.005,1\n"
                              << "строка 12: время не больше, чем в строке перед ней";
    }
    void aRefusedFileNamesItsLine() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const GeneratedOscillogram truth = cleanOscillogram();
        QTemporaryDir folder;
        Opened opened;
        opened.open(writeFile(folder, "экран.png", pngOf(imageOf(truth))));
        const std::vector<Extreme> shown = opened.view().scene().extremes;
        const QStringList texts = opened.open(writeFile(folder, "запись.csv", text), {"OK"});
        QCOMPARE(texts, QStringList{"Файл «запись.csv» не открыт как осциллограмма: " + reason +
                                    ". Это не снимок PNG или JPEG, а как файл осциллографа он "
                                    "не читается."});
        QCOMPARE(opened.view().scene().extremes, shown);
        QVERIFY(!opened.view().scene().picture.isNull());
    }
};

QTEST_MAIN(OscillogramWindowTest)
#include "OscillogramWindowTest.moc"

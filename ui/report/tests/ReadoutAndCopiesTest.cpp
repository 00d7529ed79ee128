// The read-out of the plot and the copies of the plot and of the calculation. The pointer's
// moves and clicks go to the window as the platform delivers them, so that they reach the
// control under the pointer; menus are opened by the events the platform sends for a
// right click or the context-menu key.
// Run at the screen's own scale and with QT_SCALE_FACTOR=1.5 and 2.

#include "MainWindow.h"
#include "PlotArea.h"
#include "PlotReadout.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>
#include <set>

namespace {

// The region of the axes in pixels of the client area: the q axis runs from (4320, 360)
// to (4320, 3720) twips, the t axis ends at 8520.
constexpr int axisColumn = 288;
constexpr int axisRow = 136;
constexpr int regionLeft = 288;
constexpr int regionRight = 568;
constexpr int regionTop = 24;
constexpr int regionBottom = 248;

PlotSurface& surfaceOf(MainWindow& window) {
    return *window.findChild<PlotSurface*>();
}

// The read-out's tooltip, as long as it shows; null otherwise.
QLabel* shownReadout(MainWindow& window) {
    auto* tip = window.findChild<QLabel*>(PlotReadout::tipName);
    return tip && tip->isVisible() ? tip : nullptr;
}

QString readoutText(MainWindow& window) {
    QLabel* tip = shownReadout(window);
    return tip ? tip->text() : QString();
}

struct ShownWindow {
    MainWindow window{commaFormat};
    ShownWindow() {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~ShownWindow() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
};

// The pointer moved to a point of a control.
void moveTo(MainWindow& window, QWidget& control, QPoint position) {
    QTest::mouseMove(window.windowHandle(), control.mapTo(&window, position));
}

// A right click at a point of a control, delivered through the window as the platform
// delivers it, so that it becomes a context-menu request.
void rightClick(MainWindow& window, QWidget& control, QPoint position) {
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                      control.mapTo(&window, position));
}

// The context-menu key on the focused control: the event the platform sends for it.
void contextMenuKey(QWidget& control) {
    const QPoint position = control.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, position, control.mapToGlobal(position));
    QApplication::sendEvent(&control, &request);
}

QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void pressLetter(QWidget* widget, QChar letter) {
    const auto key = Qt::Key(letter.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(letter), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(letter), Qt::NoModifier);
}

bool holds(const QMenu& menu, const char* actionName) {
    for (const QAction* action : menu.actions())
        if (action->objectName() == QString::fromUtf8(actionName))
            return true;
    return false;
}

// Whether the device pixels that show a logical pixel of the picture, wholly or in part,
// hold the colour somewhere (all of them, with `everywhere`).
bool shows(const QImage& picture, QPoint logical, QRgb colour, bool everywhere = false) {
    const QRect device = devicePixelsOver(logical, picture.devicePixelRatio());
    int matching = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            matching += picture.pixel(x, y) == colour ? 1 : 0;
    return everywhere ? matching == device.width() * device.height() : matching > 0;
}

QString expectedTable(MainWindow& window) {
    const std::pair<const char*, const char*> rows[] = {
        {"Индуктивность L:", "ind"},
        {"Среднее раcстояние x (м):", "x"},
        {"Длительность разверстки k:", "k"},
        {"Амплитуда A(t):", "a"},
        {"Амплитуда A(t+T):", "at"},
        {"Τ =", "tt"},
        {"λ =", "l"},
        {"β =", "betta"},
        {"C =", "c"},
    };
    QString text;
    for (const auto& [label, name] : rows)
        text += QString::fromUtf8(label) + '\t' + field(window, name)->text() + '\n';
    return text;
}

// The cells of the first table in an HTML text, as "label<TAB>value" lines.
QString tableCells(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->columns() != 2)
            continue;
        QString text;
        for (int row = 0; row < table->rows(); ++row) {
            const auto cell = [&](int column) {
                const QTextTableCell found = table->cellAt(row, column);
                QTextCursor cursor = found.firstCursorPosition();
                cursor.setPosition(found.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                return cursor.selectedText();
            };
            text += cell(0) + '\t' + cell(1) + '\n';
        }
        return text;
    }
    return {};
}

} // namespace

class ReadoutAndCopiesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void readoutOfAPixel_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, QPoint pixel, const char* separator,
                            const char* text) {
            QTest::newRow(name) << pixel << QString(separator) << QString::fromUtf8(text);
        };
        row("origin", {288, 136}, ",", "t = 0   q = 0");
        row("one pixel from the origin", {289, 137}, ",", "t = 0,015   q = −0,015");
        row("three significant digits", {370, 105}, ",", "t = 1,23   q = 0,465");
        row("no trailing zeros", {355, 116}, ",", "t = 1   q = 0,3");
        row("a tie in the third digit", {373, 136}, ",", "t = 1,27   q = 0");
        row("top right corner", {568, 24}, ",", "t = 4,2   q = 1,68");
        row("bottom of the q axis", {288, 248}, ",", "t = 0   q = −1,68");
        row("point locale", {370, 105}, ".", "t = 1.23   q = 0.465");
        row("point locale, below the t axis", {400, 200}, ".", "t = 1.68   q = −0.96");
    }
    void readoutOfAPixel() {
        QFETCH(QPoint, pixel);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(PlotReadout::text(pixel, NumberFormat{separator.toStdString()}), text);
    }

    // Over a point of the curve, the read-out gives that point's t and q to within half a
    // pixel and the rounding of the third digit.
    void overTheCurveTheReadoutGivesItsValues() {
        const auto valueOf = [](QString text) {
            return text.replace(QChar(0x2212), '-').replace(',', '.').toDouble();
        };
        for (const double t : {grid::firstT, 0.5, 1.23, 2.0, 3.3}) {
            const OscillationSample sample = sampleAt(initialParameters, t, commaFormat);
            const PlotPoint point = toPlotPoint(sample, 3);
            const QPoint pixel(std::lround(point.x / 15.0), std::lround(point.y / 15.0));
            const QStringList parts = PlotReadout::text(pixel, commaFormat).split("   ");
            QCOMPARE(parts.size(), 2);
            QVERIFY(std::abs(valueOf(parts[0].mid(4)) - sample.t) <= 0.0075 + 0.005);
            QVERIFY(std::abs(valueOf(parts[1].mid(4)) - sample.q) <= 0.0075 + 0.005);
        }
    }

    void theReadoutFollowsThePointerOverTheAxes() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        PlotSurface& surface = surfaceOf(shown.window);
        // From the lower right to the upper left, so that the pointer never lands on the
        // tooltip, which shows below and to the right of it.
        const std::pair<QPoint, const char*> path[] = {
            {{500, 230}, "t = 3,18   q = −1,41"},
            {{420, 180}, "t = 1,98   q = −0,66"},
            {{axisColumn + 20, axisRow}, "t = 0,3   q = 0"},   // on the t axis
            {{axisColumn, 100}, "t = 0   q = 0,54"},           // on the q axis
            {{axisColumn, regionTop + 2}, "t = 0   q = 1,65"}, // on the arrowhead
        };
        for (const auto& [pixel, text] : path) {
            moveTo(shown.window, surface, pixel);
            QCOMPARE(readoutText(shown.window), QString::fromUtf8(text));
            // Beside the pointer, not under it.
            const QPoint pointer = surface.mapToGlobal(pixel);
            const QRect tip = shownReadout(shown.window)->geometry();
            QVERIFY(!tip.contains(pointer));
            QVERIFY(tip.adjusted(-40, -40, 40, 40).contains(pointer));
        }
        // The pointer leaves the window.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&surface, &leave);
        QVERIFY(!shownReadout(shown.window));
        QCOMPARE(field(shown.window, "q0")->text(), QString("1,5"));
        QVERIFY(drawnPixels(surface.points()).empty());
    }

    void noReadoutOutsideTheAxes_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("left of the q axis") << QPoint(regionLeft - 1, 100);
        QTest::newRow("right of the t axis") << QPoint(regionRight + 1, 100);
        QTest::newRow("above the q axis") << QPoint(400, regionTop - 1);
        QTest::newRow("below the q axis") << QPoint(400, regionBottom + 1);
        QTest::newRow("over the plot parameters") << QPoint(100, 100);
    }
    void noReadoutOutsideTheAxes() {
        QFETCH(QPoint, pixel);
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        PlotSurface& surface = surfaceOf(shown.window);
        moveTo(shown.window, surface, pixel);
        QVERIFY(!shownReadout(shown.window));

        // Shown inside, it goes when the pointer leaves.
        moveTo(shown.window, surface, QPoint(450, 150));
        QVERIFY(shownReadout(shown.window));
        moveTo(shown.window, surface, pixel);
        QVERIFY(!shownReadout(shown.window));
    }

    void theReadoutWorksWhileAPlotRuns() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        PlotSurface& surface = surfaceOf(shown.window);
        QString shownMidPlot;
        DuringPlot move(400, [&] { moveTo(shown.window, surface, QPoint(480, 60)); });
        DuringPlot look(500, [&] { shownMidPlot = readoutText(shown.window); });
        clickVisible(button(shown.window, "Комманда1"));
        QVERIFY(look.fired());
        QCOMPARE(shownMidPlot, QString("t = 2,88   q = 1,14"));
        QCOMPARE(drawnPixels(surface.points()),
                 expectedPlotAt(initialParameters, surface.devicePixelRatioF()));
        QCOMPARE(field(shown.window, "b")->text(), QString("0,9"));
    }

    void copyThePlot() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        PlotSurface& surface = surfaceOf(shown.window);
        clickVisible(button(shown.window, "Комманда1"));
        rightClick(shown.window, surface, QPoint(450, 60));
        QMenu* menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QString("Копировать &график"));
        pressLetter(menu, QChar(u'г'));
        QVERIFY(!openMenu());

        QImage picture = QGuiApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        const qreal ratio = surface.devicePixelRatioF();
        // The Windows clipboard keeps the pixels but not the ratio, even for the program
        // that put the picture there: its size, checked below, tells the ratio there.
        if (QGuiApplication::platformName() != "windows")
            QCOMPARE(picture.devicePixelRatio(), ratio);
        picture.setDevicePixelRatio(ratio);
        if (qEnvironmentVariableIsSet("EXPECTED_DEVICE_PIXEL_RATIO"))
            QCOMPARE(ratio, qEnvironmentVariable("EXPECTED_DEVICE_PIXEL_RATIO").toDouble());
        if (qEnvironmentVariableIsSet("SAVE_PICTURE"))
            picture.save(qEnvironmentVariable("SAVE_PICTURE"));
        // From the start of the t axis and the top of the arrowhead down to the end of the q
        // axis, and to the right as far as the arrowhead and the label of the t axis reach.
        const auto geometry = [&](const char* name) {
            return shown.window.findChild<QWidget*>(name)->geometry();
        };
        const int right =
            std::max({regionRight, geometry("Метка10").right(), geometry("Изображение2").right()});
        const QRect region(QPoint(272, 0), QPoint(right, regionBottom));
        // Each side of the region times the ratio, rounded to the nearest device pixel.
        QCOMPARE(picture.size(),
                 QSize(qRound(region.width() * ratio), qRound(region.height() * ratio)));
        for (const char* name : {"Метка8", "Метка9", "Изображение1"})
            QVERIFY2(region.contains(geometry(name)), name);

        // Every device pixel of the points in the picture where no control covers a part of
        // it, in its colour. The picture and the point layer share the screen's ratio: the
        // picture's pixels are the layer's from the one at the region's corner, a whole
        // device pixel at the ratios of these runs.
        const QPointF corner = QPointF(region.topLeft()) * ratio;
        const QPoint origin = corner.toPoint();
        QCOMPARE(QPointF(origin), corner);
        int reds = 0;
        int greens = 0;
        std::set<std::pair<int, int>> pointPixels;
        for (const auto& [pixel, colour] : drawnPixels(surface.points())) {
            const QPoint device(pixel.first, pixel.second);
            const QRect under = logicalPixelsUnder(device, ratio);
            for (int y = under.top(); y <= under.bottom(); ++y)
                for (int x = under.left(); x <= under.right(); ++x)
                    pointPixels.insert({x, y});
            if (!picture.rect().contains(device - origin) || underAControl(surface, device, ratio))
                continue;
            QVERIFY2(picture.pixel(device - origin) == colour,
                     qPrintable(QString("point at %1, %2").arg(device.x()).arg(device.y())));
            (colour == red ? reds : greens) += 1;
        }
        qInfo("%d red and %d green point pixels compared", reds, greens);
        QVERIFY(reds > 200 && greens > 200);

        // The axes in the window-text colour where nothing lies over them (a line of one
        // pixel may be drawn thinner on a denser screen), on the window's
        // background, and the arrowheads black at their middle.
        const QRgb text = surface.palette().color(QPalette::WindowText).rgb();
        const QRgb background = surface.palette().color(QPalette::Window).rgb();
        const auto checkAxis = [&](const char* name, QPoint from, QPoint step, int length) {
            const QWidget* axis = shown.window.findChild<QWidget*>(name);
            int shown = 0;
            for (QPoint at = from; length-- > 0; at += step) {
                if (pointPixels.count({at.x(), at.y()}) || surface.childAt(at) != axis)
                    continue;
                QVERIFY2(shows(picture, at - region.topLeft(), text), name);
                ++shown;
            }
            QVERIFY2(shown > 100, name);
        };
        checkAxis("Строка1", QPoint(axisColumn, regionTop), QPoint(0, 1), regionBottom - regionTop);
        checkAxis("Строка2", QPoint(272, axisRow), QPoint(1, 0), regionRight - 272 + 1);
        QVERIFY(shows(picture, QPoint(500, 60) - region.topLeft(), background, true));
        for (const char* name : {"Изображение1", "Изображение2"}) {
            const QPoint middle = shown.window.findChild<QWidget*>(name)->geometry().center();
            QVERIFY2(shows(picture, middle - region.topLeft(), qRgb(0, 0, 0)), name);
        }
    }

    void noPlotMenuOffTheAxes_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("above the q axis") << QPoint(400, 5);
        QTest::newRow("right of the t axis") << QPoint(585, 200);
        QTest::newRow("corner of the window") << QPoint(5, 3);
    }
    void noPlotMenuOffTheAxes() {
        QFETCH(QPoint, pixel);
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        rightClick(shown.window, surfaceOf(shown.window), pixel);
        QVERIFY(!openMenu());
    }

    // The menu bar's "Правка" holds both copies, reached by its access key and the
    // items' letters.
    void theEditMenuCopiesFromTheKeyboard() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        clickVisible(button(shown.window, "Комманда1"));
        clickVisible(button(shown.window, "Комманда3"));
        const auto openEditMenu = [&] {
            const auto key = Qt::Key(QChar(u'В').unicode());
            QTest::sendKeyEvent(QTest::Press, &shown.window, key, "в", Qt::AltModifier);
            QTest::sendKeyEvent(QTest::Release, &shown.window, key, "в", Qt::AltModifier);
            QMenu* menu = openMenu();
            return menu && menu->objectName() == "правка" ? menu : nullptr;
        };

        QGuiApplication::clipboard()->clear();
        QMenu* menu = openEditMenu();
        QVERIFY(menu);
        pressLetter(menu, QChar(u'р'));
        QTRY_VERIFY(!openMenu());
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), expectedTable(shown.window));

        menu = openEditMenu();
        QVERIFY(menu);
        pressLetter(menu, QChar(u'г'));
        QTRY_VERIFY(!openMenu());
        const QImage picture = QGuiApplication::clipboard()->image();
        QCOMPARE(picture.size(), plotArea::pictureRegion(surfaceOf(shown.window)).size() *
                                     surfaceOf(shown.window).devicePixelRatioF());
    }

    void copyTheCalculation() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        clickVisible(button(shown.window, "Комманда3"));
        QCOMPARE(field(shown.window, "tt")->text(), QString("6"));
        auto* label = shown.window.findChild<QLabel*>("Метка2");
        rightClick(shown.window, *label, label->rect().center());
        QMenu* menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QString("Копировать &расчёт"));
        pressLetter(menu, QChar(u'р'));

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QString expected = expectedTable(shown.window);
        QVERIFY(expected.contains("λ =\t-0,916290731874155\n"));
        QCOMPARE(data->text(), expected);
        QVERIFY(data->hasHtml());
        QCOMPARE(tableCells(data->html()), expected);
    }

    void copiedTextsAreEscapedInTheTable() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        field(shown.window, "x")->setText("<b>1 & 2</b>");
        shown.window.findChild<QAction*>("копироватьРасчёт")->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->text().contains("Среднее раcстояние x (м):\t<b>1 & 2</b>\n"));
        QVERIFY(!data->html().contains("<b>"));
        QCOMPARE(tableCells(data->html()), expectedTable(shown.window));
    }

    void keyboardReachesTheCopies_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("shiftF10");
        QTest::addColumn<QString>("command");
        const char* const plot = "копироватьГрафик";
        const char* const calculation = "копироватьРасчёт";
        const std::pair<const char*, const char*> controls[] = {
            {"q0", plot},        {"f0", plot},         {"Комманда1", plot},
            {"Комманда2", plot}, {"ind", calculation}, {"at", calculation},
            {"tt", calculation}, {"c", calculation},   {"Комманда3", calculation},
        };
        for (const auto& [control, command] : controls) {
            for (const bool shiftF10 : {false, true}) {
                const QString name =
                    QString::fromUtf8(control) + (shiftF10 ? ", Shift+F10" : ", context-menu key");
                QTest::newRow(qUtf8Printable(name))
                    << QString::fromUtf8(control) << shiftF10 << QString::fromUtf8(command);
            }
        }
    }
    void keyboardReachesTheCopies() {
        QFETCH(QString, control);
        QFETCH(bool, shiftF10);
        QFETCH(QString, command);
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        auto* focus = shown.window.findChild<QWidget*>(control);
        focus->setFocus();
        if (shiftF10)
            QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
        else
            contextMenuKey(*focus);
        QMenu* menu = openMenu();
        QVERIFY(menu);
        QVERIFY(holds(*menu, command.toUtf8()));
        // A text box keeps its own editing commands, above the copy.
        const bool textBox = qobject_cast<QLineEdit*>(focus);
        QCOMPARE(menu->actions().size() > 2, textBox);
        QCOMPARE(menu->actions().last()->objectName(), command);

        // Down to the copy (a menu of its own opens with it selected), then Enter.
        if (textBox)
            menu->setActiveAction(menu->actions().last());
        QCOMPARE(menu->activeAction()->objectName(), command);
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!openMenu());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->hasImage(), command == "копироватьГрафик");
        QCOMPARE(data->hasText(), command == "копироватьРасчёт");
    }

    void aTextBoxMenuOpenedByTheMouseHoldsOnlyItsEditing() {
        ShownWindow shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        QLineEdit* box = field(shown.window, "q0");
        rightClick(shown.window, *box, box->rect().center());
        QMenu* menu = openMenu();
        QVERIFY(menu);
        QVERIFY(!holds(*menu, "копироватьГрафик"));
        QVERIFY(menu->actions().size() > 2);
    }
};

QTEST_MAIN(ReadoutAndCopiesTest)
#include "ReadoutAndCopiesTest.moc"

/*
 * Drives a MainWindow through fitTo with viewports from phone to desktop size and checks the
 * arrangement that results. The tests read rectangles in window coordinates, compare them with the
 * viewport, with each other or with a snapshot taken before the first fitTo, and press Tab through
 * the controls to compare the focus order with one fixed list. Where a test needs the window at
 * its new size it calls adjustSize after fitTo. The remaining checks follow typed text, focus,
 * plotted points, the clipboard copy and an error message across the change of layout.
 */
#include "MainWindow.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// The sixteen controls in the order Tab must visit them, in the touch layout as in the specified
// one. The first entry is also where tabbedOrder starts, so reordering the list changes both the
// start and the expectation.
const char* const focusOrder[] = {"Комманда1", "Комманда2", "Комманда3", "f0", "w",     "b",
                                  "q0",        "ind",       "tt",        "l",  "betta", "c",
                                  "at",        "a",         "k",         "x"};

const char* const labels[] = {"Метка4",  "Метка5",  "Метка6",  "Метка7",  "Метка17",
                              "Метка1",  "Метка2",  "Метка11", "Метка12", "Метка16",
                              "Метка13", "Метка15", "Метка14"};

// Searches all descendants, so a control is found whichever container holds it. The result is null
// for an unknown name and callers use it directly, so the entries of both lists must be object
// names that exist in the window.
QWidget* control(QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromUtf8(name));
}

// Each control's place in the window and its text.
struct Snapshot {
    std::map<QString, QRect> places;
    std::map<QString, QString> texts;
};

// Positions are mapped to the window because a control's own pos() is relative to its parent,
// which may differ between layouts. Names starting with "qt_" belong to Qt's internal widgets, and
// child windows such as popup menus have no place in the layout; both are left out.
Snapshot snapshot(QWidget& window) {
    Snapshot result;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_") &&
            !widget->isWindow())
            result.places[widget->objectName()] =
                QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        result.texts[box->objectName()] = box->text();
    return result;
}

// Records the focused control before each Tab, so the sixteenth key press leads to nothing
// recorded. A window that doesn't become active gives an empty list and lost focus a shorter one;
// either fails the comparison with expectedOrder.
QStringList tabbedOrder(QWidget& window) {
    QStringList names;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    control(window, focusOrder[0])->setFocus();
    for (std::size_t i = 0; i < std::size(focusOrder); ++i) {
        QWidget* focus = window.focusWidget();
        if (!focus)
            break;
        names << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return names;
}

QStringList expectedOrder() {
    QStringList names;
    for (const char* name : focusOrder)
        names << QString::fromUtf8(name);
    return names;
}

} // namespace

// Each test builds its own MainWindow, so no layout or text carries over from one to another.
class WindowArrangementTest : public QObject {
    Q_OBJECT

private slots:
    void aFingersLayoutFitsTheViewport_data() {
        QTest::addColumn<QSize>("viewport");
        QTest::newRow("phone portrait 360") << QSize(360, 640);
        QTest::newRow("phone portrait 390") << QSize(390, 844);
        QTest::newRow("phone landscape") << QSize(844, 390);
        QTest::newRow("tablet portrait") << QSize(768, 1024);
        QTest::newRow("tablet landscape") << QSize(1024, 768);
    }
    void aFingersLayoutFitsTheViewport() {
        QFETCH(QSize, viewport);
        MainWindow window(commaFormat);
        window.show();
        window.fitTo(viewport, true);
        window.adjustSize();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.width(), viewport.width());
        QVERIFY(window.height() >= viewport.height());

        // Every control within the width, a finger's target tall, its text readable, and
        // no two of them over each other.
        QList<QRect> taken;
        for (const char* name : focusOrder) {
            QWidget* widget = control(window, name);
            const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            // The width is held to the viewport but the height to the window, which may be taller
            // than the viewport.
            QVERIFY2(QRect(0, 0, viewport.width(), window.height()).contains(place), name);
            QVERIFY2(place.height() >= 44, name);
            // QFontInfo gives the pixel size of the font in use; QFont::pixelSize would be -1 for
            // a font set in points.
            QVERIFY2(QFontInfo(widget->font()).pixelSize() >= 14, name);
            for (const QRect& other : taken)
                QVERIFY2(!other.intersects(place), name);
            taken << place;
        }
        for (const char* name : labels) {
            QWidget* label = control(window, name);
            const QRect place(label->mapTo(&window, QPoint(0, 0)), label->size());
            QVERIFY2(QRect(0, 0, viewport.width(), window.height()).contains(place), name);
            QVERIFY2(QFontInfo(label->font()).pixelSize() >= 14, name);
            // Its caption whole in the room it has, on two lines at most.
            auto* text = static_cast<QLabel*>(label);
            QVERIFY2(text->heightForWidth(text->width()) <= text->height() ||
                         text->sizeHint().width() <= text->width(),
                     name);
            // The controls were collected first, so each label is compared with all sixteen of
            // them.
            for (const QRect& other : taken)
                QVERIFY2(!other.intersects(place), name);
        }
        QVERIFY(QFontInfo(window.menuBar()->font()).pixelSize() >= 14);
        QVERIFY(window.menuBar()->actionGeometry(window.menuBar()->actions().first()).height() >=
                44);

        // The plot whole in view, from the t axis's left end to its arrowhead.
        auto* surface = window.findChild<PlotSurface*>();
        const QPoint origin = surface->mapTo(&window, QPoint(0, 0));
        // The surface keeps its 593 pixels and may start left of the window, as long as columns
        // 272 to 590 stay in view. With a viewport 360 wide, origin.x() must lie between -272 and
        // -230.
        QVERIFY(origin.x() + 272 >= 0);
        QVERIFY(origin.x() + 590 <= viewport.width());
        QCOMPARE(surface->size(), QSize(593, 415));
        QCOMPARE(tabbedOrder(window), expectedOrder());
    }

    void aViewportThatChangesKeepsTextsFocusAndThePlot() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Snapshot specified = snapshot(window);
        field(window, "q0")->setText("2,5");
        clickVisible(button(window, "Комманда1"));
        // The points must exist before they are copied, as they are the reference for every later
        // viewport.
        QTRY_VERIFY(!window.findChild<PlotSurface*>()->points().isNull());
        const Pixels plotted = drawnPixels(window.findChild<PlotSurface*>()->points());
        // Set after the click, which may itself move the focus.
        field(window, "b")->setFocus();

        // The widest comes last and is the only one fitted without touch, so the loop ends in the
        // layout that the snapshot is compared with.
        const QSize viewports[] = {{390, 844}, {844, 390}, {360, 640}, {1280, 900}};
        for (const QSize& viewport : viewports) {
            window.fitTo(viewport, viewport.width() < 1280);
            window.adjustSize();
            QVERIFY(window.focusWidget());
            QCOMPARE(window.focusWidget()->objectName(), QString("b"));
            QCOMPARE(field(window, "q0")->text(), QString("2,5"));
            QCOMPARE(drawnPixels(window.findChild<PlotSurface*>()->points()), plotted);
        }
        // Back at a mouse's screen, every control where it was.
        Snapshot back = snapshot(window);
        // The typed "2,5" is the one text meant to differ, so the initial value is put back and
        // the whole maps can be compared.
        back.texts["q0"] = "1,5";
        for (const auto& [name, place] : specified.places)
            QVERIFY2(back.places[name] == place, qPrintable(name));
        // Indexing above adds an empty rectangle for a name that is absent; the equal count rules
        // out controls that were not there at first.
        QCOMPARE(back.places.size(), specified.places.size());
        QCOMPARE(back.texts, specified.texts);
        QCOMPARE(window.size(), window.sizeHint());
        QCOMPARE(tabbedOrder(window), expectedOrder());
    }

    // What looks the controls up by name at the time of a command finds them in the touch
    // layout too: the copy of the calculation and the message of a failure.
    void commandsFindTheirControlsInTheTouchLayout() {
        MainWindow window(commaFormat);
        window.show();
        window.fitTo(QSize(390, 844), true);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickVisible(button(window, "Комманда3"));
        window.findChild<QAction*>("копироватьРасчёт")->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.contains("Τ =\t6\n") && copied.contains("λ =\t-0,916290731874155\n"),
                 qPrintable(copied));

        field(window, "at")->clear();
        // Created before the click so that it is already there when the message appears.
        MessageBoxAnswerer answerer;
        clickVisible(button(window, "Комманда3"));
        QTRY_COMPARE(answerer.texts.size(), 1);
        QVERIFY2(answerer.texts.first().contains("«Амплитуда A(t+T)»"),
                 qPrintable(answerer.texts.first()));
        // The failure also takes the focus to the emptied field.
        QCOMPARE(window.focusWidget(), field(window, "at"));
    }

    void aMouseKeepsTheSpecifiedWindowWhereItFits() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Snapshot specified = snapshot(window);
        const QSize size = window.size();
        window.fitTo(QSize(1280, 900), false);
        QCOMPARE(snapshot(window).places, specified.places);
        // Compared without adjustSize, so fitTo itself must leave the size alone.
        QCOMPARE(window.size(), size);
        // Narrower than the window, a mouse gets the column too.
        window.fitTo(QSize(500, 700), false);
        window.adjustSize();
        QCOMPARE(window.size().width(), 500);
    }
};

QTEST_MAIN(WindowArrangementTest)
#include "WindowArrangementTest.moc"

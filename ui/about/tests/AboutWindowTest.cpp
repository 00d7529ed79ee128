/*
 * Checks the About window as built, then as pressed, closed and typed at. The look is tested
 * through geometry, palettes, fonts and grabbed images, with most boxes given in twips and
 * converted by the same toPixels the window uses, 15 twips to the pixel. The press is tested in
 * the dialog's own loop: exec() blocks, so the action is put in a zero timer beforehand and the
 * test goes on once the window has closed. MoveRecorder then tells the order and timing of the
 * label's moves.
 */
#include "AboutWindow.h"
#include "AboutTexts.h"
#include "AccessibleClickableLabel.h"
#include "LayoutFaces.h"
#include "Twips.h"

#include <QAccessible>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// The same conversion the window applies to its boxes, so that rounding agrees on both sides.
QRect twipsRect(int left, int top, int width, int height) {
    return twips::toPixels(left, top, width, height);
}

// Searches at any depth and yields null when the name belongs to another type, so T must be the
// item's class or a base of it.
template <typename T> T* item(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromUtf8(name));
}

// Records where a widget is moved to and when.
class MoveRecorder : public QObject {
public:
    // The time is taken as the event arrives, which is during the move() call itself while the
    // window is visible.
    struct Move {
        Clock::time_point time;
        QPoint position;
    };
    std::vector<Move> moves;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // By the time a Move event arrives, pos() is already the new position.
        if (event->type() == QEvent::Move)
            moves.push_back({Clock::now(), static_cast<QWidget*>(watched)->pos()});
        // The base returns false, so the label still gets its event.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A test that needs a window builds its own, so a press or a move in one leaves the others
// untouched.
class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. Without the factory the label would be reported as plain text,
    // and the test of the press action would fail.
    void initTestCase() { installAccessibleInterfaces(); }

    void windowHasItsCaptionSizeAndBorder() {
        QWidget parent;
        AboutWindow window(&parent);
        QCOMPARE(window.objectName(), QString::fromUtf8("Форма2"));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("О программе..."));
        // 6615 by 3945 twips, at 15 to the pixel.
        QCOMPARE(window.size(), QSize(441, 263));
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // CustomizeWindowHint turns off the default hints, so only those named by the constructor
        // should be set.
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.autoFillBackground());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(64, 64, 64));
        QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
    }

    void windowIsCentredOverItsParent() {
        QWidget parent;
        parent.setGeometry(40, 30, 700, 500);
        parent.show();
        // The parent has to be in place before the dialog reads its geometry in showEvent.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        AboutWindow window(&parent);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint offset = window.geometry().center() - parent.geometry().center();
        // showEvent moves by the exact difference of the centres; the two pixels, summed over both
        // axes, allow for what the window system makes of it.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    void itemsHaveTheirBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        // Left, top, width and height in twips: this box becomes 8, 240, 97 and 17 pixels.
        QTest::newRow("Label2") << "Label2" << twipsRect(120, 3600, 1455, 255);
        QTest::newRow("Label1") << "Label1" << twipsRect(120, 3360, 3735, 255);
        QTest::newRow("Метка9") << "Метка9" << twipsRect(1080, 2040, 4920, 255);
        QTest::newRow("Метка7") << "Метка7" << twipsRect(240, 960, 6075, 915);
        QTest::newRow("Метка12") << "Метка12" << twipsRect(5160, 480, 870, 195);
        QTest::newRow("Метка2") << "Метка2" << twipsRect(960, 2400, 735, 255);
        QTest::newRow("Метка4") << "Метка4" << twipsRect(2280, 2400, 2415, 255);
        QTest::newRow("Изображение1") << "Изображение1" << twipsRect(480, 120, 5535, 495);
        // 3975 twips are 265 pixels, two more than the client area has, so the lower border falls
        // outside the window.
        QTest::newRow("Форма1") << "Форма1" << twipsRect(0, 0, 6615, 3975);
        // Given by its end points, both inclusive: 415 - 16 + 1 = 400 pixels long and one high.
        QTest::newRow("Строка1") << "Строка1" << QRect(QPoint(16, 128), QPoint(415, 128));
    }
    void itemsHaveTheirBoxes() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        AboutWindow window(nullptr);
        // Looked up as a plain QWidget, since the rows include the line, the banner and the
        // hatching.
        QWidget* widget = window.findChild<QWidget*>(name);
        QVERIFY(widget);
        // A one-line label whose text the face drawn makes wider than its box grows to the
        // text, about its centre when centred.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            // Follows holdText in the window. A centred text 11 pixels wider than its box takes 11
            // / 2 = 5 on the left and the other 6 on the right.
            const int growth = std::max(0, label->sizeHint().width() - box.width());
            const int left = label->alignment() & Qt::AlignHCenter ? growth / 2 : 0;
            // Only the width follows the text: a label that holdText made taller would fail the
            // comparison below.
            box.adjust(-left, 0, growth - left, 0);
        }
        QCOMPARE(widget->geometry(), box);
    }

    // Auto-size labels keep their corner and take exactly the room their text needs.
    void autoSizeLabelsFitTheirText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("corner");
        // (376, 216) in pixels. Only the corner is fixed, as the size depends on the face drawn.
        QTest::newRow("ok") << "ok" << twips::toPixels(QPoint(5640, 3240));
        QTest::newRow("Метка3") << "Метка3" << twips::toPixels(QPoint(2280, 2640));
        QTest::newRow("Метка5") << "Метка5" << twips::toPixels(QPoint(2280, 2880));
    }
    void autoSizeLabelsFitTheirText() {
        QFETCH(QString, name);
        QFETCH(QPoint, corner);
        AboutWindow window(nullptr);
        auto* label = window.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), corner);
        // holdText runs on these labels too, but finds the size already equal to the hint and
        // changes nothing.
        QCOMPARE(label->size(), label->sizeHint());
    }

    void labelsShowTheirTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("wordWrap");
        // The window takes this colour from its palette, which varies with the platform, so it is
        // read here rather than written as a number.
        const QColor highlightText = QPalette().color(QPalette::HighlightedText);
        // Held as int because the column is declared so; the test casts the label's alignment to
        // match.
        const int left = Qt::AlignLeft | Qt::AlignTop;
        const int centred = Qt::AlignHCenter | Qt::AlignTop;
        QTest::newRow("Label2") << "Label2" << QString::fromUtf8(aboutTexts::webAddress)
                                << QColor(0, 255, 255) << left << false;
        QTest::newRow("Label1") << "Label1" << QString::fromUtf8(aboutTexts::rights)
                                << QColor(0, 255, 255) << left << false;
        QTest::newRow("Метка9") << "Метка9" << QString::fromUtf8(aboutTexts::editor)
                                << QColor(128, 255, 255) << centred << false;
        QTest::newRow("ok") << "ok"
                            << "OK" << QColor(255, 0, 0) << int(Qt::AlignCenter) << false;
        QTest::newRow("Метка7")
            << "Метка7"
            << QString::fromUtf8(
                   "Данная пограмма является демонстрацией лабораторной работы по изучению "
                   "затухающих электромагнитных колебаний. Программа состоит из двух частей: "
                   "теоретической, которая заключается в изучении графика, и практической, "
                   "которая позволяет произвести необходимые расчеты. ")
            << highlightText << centred << true;
        QTest::newRow("Метка12") << "Метка12" << QString::fromUtf8(" Версия 1.0")
                                 << QColor(0, 255, 0) << left << false;
        QTest::newRow("Метка2") << "Метка2" << QString::fromUtf8("Авторы:") << highlightText << left
                                << false;
        QTest::newRow("Метка4") << "Метка4" << QString::fromUtf8(aboutTexts::credit1)
                                << highlightText << left << false;
        QTest::newRow("Метка3") << "Метка3" << QString::fromUtf8(aboutTexts::credit2)
                                << highlightText << left << false;
        QTest::newRow("Метка5") << "Метка5" << QString::fromUtf8(aboutTexts::credit3)
                                << highlightText << left << false;
    }
    void labelsShowTheirTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(int, alignment);
        QFETCH(bool, wordWrap);
        AboutWindow window(nullptr);
        auto* label = window.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // Both sides above decode the same bytes, so broken UTF-8 would still compare equal. The
        // replacement character that fromUtf8 puts in its place gives it away.
        QVERIFY(!label->text().contains(QChar::ReplacementCharacter));
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(int(label->alignment()), alignment);
        QCOMPARE(label->wordWrap(), wordWrap);
        // Only "OK" has a background of its own; the other labels let the hatching show.
        QCOMPARE(label->autoFillBackground(), name == "ok");
    }

    // The defaults pass through CMake and the compiler as UTF-8, unchanged.
    void creditsDefaultToNeutralRoles() {
        // Texts given at build time are free to differ, so only the defaults are compared.
        if (!ABOUT_TEXTS_ARE_DEFAULTS)
            QSKIP("the credits were set at build time");
        QCOMPARE(QString::fromUtf8(aboutTexts::credit1), QString::fromUtf8("Разработка"));
        QCOMPARE(QString::fromUtf8(aboutTexts::credit2), QString::fromUtf8("Методика"));
        QCOMPARE(QString::fromUtf8(aboutTexts::credit3), QString::fromUtf8("Оформление"));
        QCOMPARE(QString::fromUtf8(aboutTexts::rights),
                 QString::fromUtf8("© 2026 Авторы программы"));
        QCOMPARE(QString::fromUtf8(aboutTexts::editor),
                 QString::fromUtf8("Редакция © 2026 Авторы программы"));
        QCOMPARE(QString::fromUtf8(aboutTexts::webAddress), QString());
    }

    void fontsAreThoseOfTheLayout() {
        AboutWindow window(nullptr);
        const QFont editor = item<QLabel>(window, "Метка9")->font();
        // Compared with drawnFamily's answer rather than with the literal name, which need not be
        // the family the label ends up with.
        QCOMPARE(editor.family(), drawnFamily("MS Sans Serif"));
        // 195 twips, at 15 to the pixel.
        QCOMPARE(editor.pixelSize(), 13);
        QVERIFY(!editor.bold());
        const QFont ok = item<QLabel>(window, "ok")->font();
        QCOMPARE(ok.family(), drawnFamily("Times New Roman"));
        QCOMPARE(ok.pixelSize(), 13);
        QVERIFY(ok.bold());
    }

    // An owner's style sheet, as the browser's touch page sets on the main window, changes
    // no face of the window's items.
    void fontsHoldUnderAnOwnersStyleSheet() {
        AboutWindow alone(nullptr);
        QWidget owner;
        QFont large = owner.font();
        // Well above the window's own 11 pixels (165 twips), so a label that took the owner's font
        // would fail the comparison.
        large.setPixelSize(16);
        owner.setFont(large);
        owner.setStyleSheet("QMenuBar::item { padding: 13px 12px; }");
        AboutWindow window(&owner);
        // Shown because a style sheet takes effect on widgets as they are polished, which happens
        // by the first show.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLabel* label : alone.findChildren<QLabel*>()) {
            auto* owned = item<QLabel>(window, label->objectName().toUtf8().constData());
            // The resolved sizes are compared, so a font that only claims the right size does not
            // pass.
            QCOMPARE(QFontInfo(owned->font()).pixelSize(), QFontInfo(label->font()).pixelSize());
            QCOMPARE(owned->font().family(), label->font().family());
            QCOMPARE(owned->geometry(), label->geometry());
        }
    }

    void okHasItsBorderAndBlackGround() {
        AboutWindow window(nullptr);
        auto* ok = item<QLabel>(window, "ok");
        QCOMPARE(ok->frameShape(), QFrame::Box);
        QCOMPARE(ok->lineWidth(), 1);
        // The colour alone draws nothing; labelsShowTheirTexts checks that the fill is on.
        QCOMPARE(ok->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void lineIsOneRedPixel() {
        AboutWindow window(nullptr);
        // grab() renders the window without showing it. Widget coordinates serve as image
        // coordinates below, which fits a device pixel ratio of 1.
        const QImage image = window.grab().toImage();
        // Both ends and a point between, on row 1920 / 15 = 128.
        for (int x : {16, 200, 415})
            QCOMPARE(QColor(image.pixel(x, 128)), QColor(255, 0, 0));
        // The rows above and below must not be red, which holds the line to one pixel.
        QVERIFY(QColor(image.pixel(200, 127)) != QColor(255, 0, 0));
        QVERIFY(QColor(image.pixel(200, 129)) != QColor(255, 0, 0));
    }

    // On a stretch of the ground that no item covers (right of the rights line, left of
    // "OK") the blue hatching shows, running from top left to bottom right.
    void hatchingRunsDownToTheRight() {
        AboutWindow window(nullptr);
        // In RGB32 a pixel reads with full alpha, as qRgb gives it, so the two can be compared as
        // numbers.
        const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect box = twipsRect(4000, 3600, 1500, 255);
        const QRgb blue = qRgb(0, 0, 255);
        int hatched = 0;
        // right() and bottom() are the last column and row inside; stopping before them keeps the
        // neighbours read below within the stretch.
        for (int y = box.top(); y < box.bottom(); ++y) {
            for (int x = box.left(); x < box.right(); ++x) {
                if (image.pixel(x, y) != blue)
                    continue;
                ++hatched;
                // The next pixel on the diagonal is hatched and the one beside it is not, which
                // fixes both the direction and the thinness of the line.
                QCOMPARE(image.pixel(x + 1, y + 1), blue);
                QVERIFY(image.pixel(x + 1, y) != blue);
            }
        }
        // One pixel in eight over 16 rows of 99 makes about 198, between the bounds of 100 and
        // 850. The lower bound also fails when no blue was found and the loop compared nothing.
        QVERIFY(hatched > box.width());
        QVERIFY(hatched < box.width() * box.height() / 2);
        // Border along the left, top and right edges; the bottom edge lies below the
        // client area.
        for (QPoint p : {QPoint(0, 100), QPoint(200, 0), QPoint(440, 100)})
            QCOMPARE(image.pixel(p), blue);
    }

    void bannerIsStretchedToItsBox() {
        AboutWindow window(nullptr);
        auto* banner = item<QSvgWidget>(window, "Изображение1");
        QVERIFY(banner->renderer()->isValid());
        const QImage image = banner->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Grows to the bounding box of the red pixels; the first one replaces the null rectangle.
        QRect red;
        int grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // Ranges rather than one exact colour, so that slightly blended pixels count too.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    red |= QRect(x, y, 1, 1);
                else if (c.red() > 150 && c.red() == c.green() && c.green() == c.blue())
                    ++grey;
            }
        }
        // The image is 369 by 33 pixels, so the red has to span more than 332 by 23. Artwork drawn
        // much smaller than its box would not reach that.
        QVERIFY(red.width() > image.width() * 9 / 10);
        QVERIFY(red.height() > image.height() * 7 / 10);
        QVERIFY(grey > 0);
    }

    void nothingTakesTheFocus() {
        AboutWindow window(nullptr);
        const QList<QWidget*> children = window.findChildren<QWidget*>();
        // Guards the loop, which would pass without a single check if no children were found.
        QVERIFY(children.size() >= 13);
        for (QWidget* child : children)
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }

    void okPressMovesHoldsAndCloses() {
        QWidget parent;
        AboutWindow window(&parent);
        auto* ok = item<QLabel>(window, "ok");
        const QPoint home = twips::toPixels(QPoint(5640, 3240));
        // (378, 218) against a home of (376, 216): 30 twips are 2 pixels.
        const QPoint pressed = twips::toPixels(QPoint(5640 + 30, 3240 + 30));
        MoveRecorder recorder;

        // An event posted while the label is down must wait until the pause is over.
        Clock::time_point eventHandled{};
        bool posted = false;
        // Runs `post` at the first move only: it is cleared afterwards, and later moves find it
        // empty.
        struct PostOnFirstMove : QObject {
            std::function<void()> post;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Move && post) {
                    post();
                    post = nullptr;
                }
                return false;
            }
        } poster;
        poster.post = [&] {
            posted = true;
            // Due at once, but it needs the event loop, and okClick does not return there until
            // the last move is made.
            QTimer::singleShot(0, &parent, [&] { eventHandled = Clock::now(); });
        };

        Clock::time_point clicked{};
        QTimer::singleShot(0, &window, [&] {
            // Watched from here on: showing the window delivers the layout's own moves.
            ok->installEventFilter(&recorder);
            // The filter installed last is called first. Both let the event pass, so neither hides
            // a move from the other.
            ok->installEventFilter(&poster);
            clicked = Clock::now();
            QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(5, 5));
        });
        window.exec();
        const Clock::time_point closed = Clock::now();

        QVERIFY(!window.isVisible());
        // Strictly more, as the hold ends only when the elapsed time has gone past 125 ms.
        QVERIFY(closed - clicked > std::chrono::milliseconds(125));
        QCOMPARE(ok->pos(), home);

        // Down first, then right; back up, then left.
        QCOMPARE(recorder.moves.size(), std::size_t(4));
        QCOMPARE(recorder.moves[0].position, QPoint(home.x(), pressed.y()));
        QCOMPARE(recorder.moves[1].position, pressed);
        QCOMPARE(recorder.moves[2].position, QPoint(pressed.x(), home.y()));
        QCOMPARE(recorder.moves[3].position, home);
        // The second move completes the press and the third begins the release, so the time
        // between them is the hold itself.
        QVERIFY(recorder.moves[2].time - recorder.moves[1].time > std::chrono::milliseconds(125));

        QVERIFY(posted);
        // The dialog's loop may have ended before the timer's turn, so the event gets its chance
        // here.
        QCoreApplication::processEvents();
        // An event never handled leaves the time at the clock's zero, which fails here too.
        QVERIFY(eventHandled > recorder.moves[3].time);
    }

    void okOffersAPressActionThatDoesWhatAClickDoes() {
        QWidget parent;
        AboutWindow window(&parent);
        auto* ok = item<QLabel>(window, "ok");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ok);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QString("OK"));
        // Agrees with nothingTakesTheFocus: assistive technology must not be offered a focus that
        // the label does not take.
        QVERIFY(!accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

        const QPoint home = twips::toPixels(QPoint(5640, 3240));
        const QPoint pressed = twips::toPixels(QPoint(5640 + 30, 3240 + 30));
        MoveRecorder recorder;
        Clock::time_point started{};
        QTimer::singleShot(0, &window, [&] {
            ok->installEventFilter(&recorder);
            started = Clock::now();
            // Ends in the same okClick as the mouse, so the four moves and the pause are expected
            // again.
            actions->doAction(QAccessibleActionInterface::pressAction());
        });
        window.exec();

        QVERIFY(!window.isVisible());
        QVERIFY(Clock::now() - started > std::chrono::milliseconds(125));
        QCOMPARE(recorder.moves.size(), std::size_t(4));
        QCOMPARE(recorder.moves[1].position, pressed);
        QCOMPARE(recorder.moves[3].position, home);
        QVERIFY(recorder.moves[2].time - recorder.moves[1].time > std::chrono::milliseconds(125));
    }

    void okIsBackInPlaceOnEachOpening() {
        QWidget parent;
        // Two rounds, since a place left over from the first press would show in the second.
        for (int opening = 0; opening < 2; ++opening) {
            AboutWindow window(&parent);
            auto* ok = item<QLabel>(window, "ok");
            QTimer::singleShot(0, &window, [&] {
                QCOMPARE(ok->pos(), twips::toPixels(QPoint(5640, 3240)));
                QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(5, 5));
            });
            window.exec();
            QVERIFY(!window.isVisible());
        }
    }

    void rightButtonAndReleaseOutsideDoNotPress() {
        AboutWindow window(nullptr);
        // Shown without exec(), so control stays here and the mouse events can be sent directly.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* ok = item<QLabel>(window, "ok");
        QTest::mouseClick(ok, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(5, 5));
        // A left press released 20 pixels outside the label is no click.
        QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(-20, 5));
        // A click would have closed the window by now, as okClick runs within the release.
        QVERIFY(window.isVisible());
    }

    void enterAndEscapeDoNotClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        // Key_Return is the main key and Key_Enter the keypad's; the window's switch has to name
        // both.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterAndEscapeDoNotClose() {
        QFETCH(int, key);
        QWidget parent;
        AboutWindow window(&parent);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Sent to the window itself, since no child takes the focus. Without the override, QDialog
        // would close on Esc.
        QTest::keyClick(&window, Qt::Key(key));
        QVERIFY(window.isVisible());
    }

    void closeBoxClosesAtOnceWithoutThePress() {
        QWidget parent;
        AboutWindow window(&parent);
        MoveRecorder recorder;
        QTimer::singleShot(0, &window, [&] {
            // Installed inside the loop, after the moves that showing delivers, so any move
            // recorded would come from a press.
            item<QLabel>(window, "ok")->installEventFilter(&recorder);
            window.close();
        });
        window.exec();
        QVERIFY(!window.isVisible());
        QVERIFY(recorder.moves.empty());
    }
};

// Supplies a main() that creates the application and runs the private slots. A slot ending in
// _data is no test itself: it fills the rows for which the slot of the same name is repeated.
QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"

/*
 * Checks fitWidth by comparing windows put through it with an untouched one or with each other.
 * itemsOf takes a snapshot of a window's direct children, and the comparisons work on these
 * snapshots, on both sides of the specified width: from it up nothing may move, below it the
 * column must hold together. The last test runs the dialog's own loop, so its click is queued
 * before exec() and arrives inside it.
 */
#include "AboutColumn.h"
#include "FingerTarget.h"
#include "AboutWindow.h"
#include "Twips.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <map>
#include <utility>
#include <vector>

namespace {

// The specified client area's width in pixels.
const int specifiedWidth = twips::toPixels(6615);

struct Item {
    QRect geometry;
    QString text;
    int fontHeight;
};

// Every item of the window by name: where it is, its text and its face's height.
std::map<QString, Item> itemsOf(QWidget& window) {
    std::map<QString, Item> items;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Null for the line, the banner and the hatching, which then carry an empty text.
        const auto* label = qobject_cast<QLabel*>(child);
        // emplace keeps the first of two children with the same name, so the counts compared are
        // of distinct names. QFontInfo gives the size really used, not the one asked for.
        items.emplace(child->objectName(),
                      Item{child->geometry(), label ? label->text() : QString(),
                           QFontInfo(child->font()).pixelSize()});
    }
    return items;
}

} // namespace

class AboutColumnTest : public QObject {
    Q_OBJECT

private slots:
    // Where the window as specified fits, nothing of it changes.
    void specifiedWindowThatFitsStays_data() {
        QTest::addColumn<int>("width");
        // 441 pixels, the boundary: fitWidth rearranges only strictly below it.
        QTest::newRow("its own width") << specifiedWidth;
        QTest::newRow("a tablet's") << 1000;
    }
    void specifiedWindowThatFitsStays() {
        QFETCH(int, width);
        AboutWindow specified(nullptr);
        AboutWindow window(nullptr);
        window.fitWidth(width);
        QCOMPARE(window.size(), specified.size());
        const auto items = itemsOf(window);
        const auto expected = itemsOf(specified);
        // Equal counts and every expected name found mean the same set of items.
        QCOMPARE(items.size(), expected.size());
        for (const auto& [name, item] : expected) {
            QVERIFY2(items.count(name), qPrintable(name));
            QCOMPARE(items.at(name).geometry, item.geometry);
            QCOMPARE(items.at(name).fontHeight, item.fontHeight);
        }
    }

    // Narrower, the same items in one column that wide: each inside the window, no text
    // over another or over the banner, every text whole and large enough, OK a finger's
    // target at the foot.
    void narrowWindowTakesTheColumn_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("the narrowest phone") << 304;
        QTest::newRow("360 px") << 340;
        QTest::newRow("390 px") << 370;
        // 440 pixels, the widest window that still takes the column.
        QTest::newRow("just narrower than specified") << specifiedWidth - 1;
    }
    void narrowWindowTakesTheColumn() {
        QFETCH(int, width);
        AboutWindow specified(nullptr);
        AboutWindow window(nullptr);
        window.fitWidth(width);
        QCOMPARE(window.width(), width);
        // Equal limits show that the size is fixed, not merely set.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const QRect client = window.rect();

        const auto items = itemsOf(window);
        const auto expected = itemsOf(specified);
        QCOMPARE(items.size(), expected.size());
        for (const auto& [name, item] : expected) {
            QVERIFY2(items.count(name), qPrintable(name));
            QCOMPARE(items.at(name).text, item.text);
            QVERIFY2(client.contains(items.at(name).geometry), qPrintable(name));
        }
        QCOMPARE(items.at("Форма1").geometry, client);
        const QRect banner = items.at("Изображение1").geometry;
        QVERIFY(banner.width() > width * 9 / 10);
        // Same order and truncation as in arrange, so the comparison can be exact: 288 wide gives
        // 25 high.
        QCOMPARE(banner.height(), banner.width() * 495 / 5535);

        std::vector<std::pair<QString, QRect>> texts;
        for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // An empty text has no height in the column, so there is nothing to measure.
            if (label->text().isEmpty())
                continue;
            const QString name = label->objectName();
            QVERIFY2(QFontInfo(label->font()).pixelSize() >= fingerTarget::textHeight,
                     qPrintable(name));
            // A wrapped label is measured at the width it was given, as its size hint may assume
            // another.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(name));
            QVERIFY2(label->sizeHint().width() <= label->width() || label->wordWrap(),
                     qPrintable(name));
            QVERIFY2(!label->geometry().intersects(banner), qPrintable(name));
            // Looking back at the labels already seen covers each pair once, as overlap is
            // symmetric.
            for (const auto& [other, box] : texts)
                QVERIFY2(!label->geometry().intersects(box), qPrintable(name + " " + other));
            texts.emplace_back(name, label->geometry());
        }

        const QRect ok = items.at("ok").geometry;
        QVERIFY(ok.height() >= fingerTarget::height);
        QVERIFY(ok.width() >= fingerTarget::height);
        // OK is in the list itself and must be left out of the comparison.
        for (const auto& [name, box] : texts)
            QVERIFY2(name == "ok" || box.bottom() < ok.top(), qPrintable(name));
        QVERIFY(ok.bottom() < client.bottom());
        // Tall enough for the smallest phone's screen with room for a title bar.
        QVERIFY(window.height() <= 568 - 60);
    }

    // The column at another width is laid out afresh, as if first at it.
    void columnFollowsAnotherWidth() {
        AboutWindow once(nullptr);
        once.fitWidth(340);
        AboutWindow twice(nullptr);
        // Goes by way of 304, so a size or position left from the first layout would show in the
        // comparison.
        twice.fitWidth(304);
        twice.fitWidth(340);
        QCOMPARE(twice.size(), once.size());
        const auto items = itemsOf(twice);
        for (const auto& [name, item] : itemsOf(once))
            QCOMPARE(items.at(name).geometry, item.geometry);
    }

    // The pressed OK of the column moves from its place there and back, then closes.
    void okInTheColumnPressesAndCloses() {
        QWidget parent;
        AboutWindow window(&parent);
        window.fitWidth(340);
        auto* ok = window.findChild<QLabel*>("ok");
        const QPoint home = ok->pos();
        const int shift = twips::toPixels(30);
        std::vector<QPoint> moves;
        struct Recorder : QObject {
            std::vector<QPoint>* moves;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Move)
                    moves->push_back(static_cast<QWidget*>(watched)->pos());
                return false;
            }
        } recorder;
        recorder.moves = &moves;
        // exec() blocks, so the click waits in a zero timer that fires once its loop runs. The
        // filter goes on there too, after showing has delivered the layout's moves.
        QTimer::singleShot(0, &window, [&] {
            ok->installEventFilter(&recorder);
            QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(20, 20));
        });
        window.exec();
        QVERIFY(!window.isVisible());
        // okClick makes four moves: down, right, up, left. The second is the full press, 2 pixels
        // each way, and the fourth the return.
        QCOMPARE(moves.size(), std::size_t(4));
        QCOMPARE(moves[1], home + QPoint(shift, shift));
        QCOMPARE(moves[3], home);
    }
};

QTEST_MAIN(AboutColumnTest)
#include "AboutColumnTest.moc"

// Holding Enter down in a text box: the key repeats, and each repeat that arrives while a
// plot yields starts a new Plot inside it. Here a repeat arrives at every yield, the worst
// case, for longer than the stack of a debug or a sanitizer build can hold unbounded
// nesting (about 1440 and 960 plots): the nesting stops at the bound, the presses beyond
// it are refused with a message, and the figures of stack and memory are printed.

#include "MainWindow.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr int presses = 1500;
constexpr std::ptrdiff_t mebibyte = 1 << 20;

// Resident memory in KiB, where the system tells it.
long residentKiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLong() * 4 : -1;
}

// Presses Enter at every pass of the event loop, one nesting level deeper each time, and
// answers the message boxes. A zero-interval timer does not fire again while its own
// handler runs, so each level has a timer of its own, started only while the level above
// presses the key.
class HeldEnter : public QObject {
public:
    HeldEnter(MainWindow& window, const char* base) : window_(window), base_(base) {
        box_ = field(window, "q0");
        auto* plot = window.findChild<QPushButton*>("Комманда1");
        connect(plot, &QAbstractButton::released, this, [this] { ++clicks_; });
        connect(plot, &QAbstractButton::clicked, this, [this] { --clicks_; });
    }

    void press() {
        QTimer& next = hook(1);
        next.start();
        QTest::keyClick(box_, Qt::Key_Return);
        next.stop();
    }

    int clicks_ = 0; // the clicks of Plot that are being handled
    int maxDepth_ = 0;
    int pressed_ = 1;
    bool presetTried_ = false;
    QStringList messages_;
    std::ptrdiff_t stackAtFirst_ = 0;
    std::ptrdiff_t stackAtDeepest_ = 0;
    long residentAtFirst_ = -1;
    long residentAtDeepest_ = -1;

private:
    QTimer& hook(int level) { return hooks_.at(level); }

    std::ptrdiff_t stackUsed() const {
        const char here = 0;
        return base_ - &here;
    }

    void pass(int level) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            stackAtDeepest_ = std::max(stackAtDeepest_, stackUsed());
            messages_ << box->text();
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        // Not in a message box: this is the yield of the innermost plot, and every click
        // being handled is a running plot.
        if (clicks_ > maxDepth_) {
            maxDepth_ = clicks_;
            if (maxDepth_ == 1) {
                stackAtFirst_ = stackUsed();
                residentAtFirst_ = residentKiB();
            }
            residentAtDeepest_ = residentKiB();
        }
        if (pressed_ >= presses)
            return;
        QTimer& next = hook(level + 1);
        next.start();
        if (clicks_ == PlotCommands::maxRunningPlots && !presetTried_) {
            presetTried_ = true;
            window_.findChild<QAction*>("апериод")->trigger();
        } else {
            ++pressed_;
            QTest::keyClick(box_, Qt::Key_Return);
        }
        next.stop();
    }

    MainWindow& window_;
    const char* base_;
    QLineEdit* box_;
    LevelHooks hooks_{[this](int level) { pass(level); }};
};

} // namespace

class NestingTest : public QObject {
    Q_OBJECT

private slots:
    void enterHeldDownNestsPlotsUpToTheBoundAndRefusesTheRest() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field(window, "q0")->setFocus();

        const char base = 0;
        HeldEnter enter(window, &base);
        enter.press();

        const int refusedPresses = static_cast<int>(enter.messages_.size()) - 1;
        const std::ptrdiff_t perPlot =
            (enter.stackAtDeepest_ - enter.stackAtFirst_) / std::max(1, enter.maxDepth_ - 1);
        qInfo("%d presses of Enter, one at every yield: %d plots started, at most %d running; "
              "%lld messages; stack %lld bytes at the first plot, %lld at the deepest message "
              "box, %lld per nested plot (8 MiB would last about %lld plots); resident memory "
              "%ld KiB at the first plot, %ld KiB at the deepest",
              presses, presses - refusedPresses, enter.maxDepth_,
              static_cast<long long>(enter.messages_.size()),
              static_cast<long long>(enter.stackAtFirst_),
              static_cast<long long>(enter.stackAtDeepest_), static_cast<long long>(perPlot),
              static_cast<long long>(8 * mebibyte / std::max<std::ptrdiff_t>(1, perPlot)),
              enter.residentAtFirst_, enter.residentAtDeepest_);

        QCOMPARE(enter.maxDepth_, PlotCommands::maxRunningPlots);
        QCOMPARE(enter.clicks_, 0);
        QVERIFY(enter.presetTried_);
        // At the bound a plot ends only after 2000 refused presses; 1500 presses in all
        // leave 64 plots started and the others refused, each with one message, as is
        // the preset.
        QCOMPARE(refusedPresses, presses - PlotCommands::maxRunningPlots);
        for (const QString& message : enter.messages_)
            QVERIFY2(message.startsWith("Новый график не начат"), qPrintable(message));
        QVERIFY(enter.stackAtDeepest_ < mebibyte);
        // The refused preset wrote nothing; every plot drew the curve of the initial texts.
        QCOMPARE(field(window, "b")->text(), QString("0,9"));
        QCOMPARE(field(window, "w")->text(), QString("5"));
        QCOMPARE(drawnPixels(window.findChild<PlotSurface*>()->points()),
                 expectedPlotAt(initialParameters, window.devicePixelRatioF()));
    }
};

QTEST_MAIN(NestingTest)
#include "NestingTest.moc"

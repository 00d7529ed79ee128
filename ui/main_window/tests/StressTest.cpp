// A seeded random run of thousands of user actions on the main window, many of them from
// inside a running plot's yield so that plots nest, ending with a close in the middle of
// nested plots. After every action it checks what a user relies on: a field changes only
// by typing or by the command that writes it, the surface holds only red and green points,
// and every failing command is reported exactly once.
//
// Set STRESS_SEED to replay a run (the seed is printed) and STRESS_ACTIONS to change its
// length. The sequence of actions is the seed's; the plot simulation below follows the
// plots sample by sample, which works because a zero-interval timer fires exactly once per
// pass of the event loop, and a timer whose handler runs does not fire again inside it:
// the hook of nesting level L is a timer that runs only while level L - 1 performs an
// action, so each pass of an event loop inside that action calls exactly one hook.

#include "CommandEntry.h"
#include "MainWindow.h"
#include "MeasurementCalculator.h"
#include "PlotArea.h"
#include "PlotReadout.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <random>

namespace {

// Parameters 0-3, measured inputs 4-8, results 9-12.
constexpr std::array<const char*, 13> fieldNames{"q0", "b",   "w",  "f0", "x",     "k", "a",
                                                 "at", "ind", "tt", "l",  "betta", "c"};
constexpr int firstResult = 9;

// Texts a student may type: numbers in both notations and signs; numbers that fail only
// at some t or in some formula; texts that are not numbers at all.
const QStringList numberTexts{"1,5", "0,9", "5",    "10",    "0",  "2",  "0,3",  "-1",
                              "1.5", " 7 ", "1e-3", "2,5E1", "+4", "−2", "0,02", "15"};
const QStringList rangeTexts{"-30", "1e36", "1e300", "1e-300", "1e400"};
const QStringList otherTexts{"",   "abc", "1,2,3", "e5",   "-",   ",",
                             "1e", "nan", "inf",   "0x10", "1 2", "٣"};

const std::array<QStringList, 3> presetTextsByIndex{QStringList{"1,5", "5", "8", "10"},
                                                    QStringList{"1,5", "0,02", "10", "10"},
                                                    QStringList{"1,5", "0,6", "15", "10"}};
constexpr std::array<const char*, 3> presetNames{"апериод", "слабоезат", "нормальн"};

constexpr QRgb transparent = 0;

// A plot yields 2000 times; at each yield it performs a user action with a chance of one in
// 2^k, k drawn per plot from this range, so that some plots are busy and some run quietly
// to their end.
constexpr unsigned busiestPlot = 2;
constexpr unsigned quietestPlot = 8;
// Deeper than this, no action starts another plot (the nesting bound has its own test).
constexpr int stressDepth = 12;
// The press of "OK" and an animated access-key click each take a fixed time.
constexpr int okPresses = 4;
constexpr int animatedAccessKeys = 6;

// The calculation's fields as plain texts, for the expected results.
class TextFields : public MeasurementFields {
public:
    std::array<std::string, 9> texts;
    std::string text(MeasurementField field) const override {
        return texts[static_cast<std::size_t>(field)];
    }
    void setText(MeasurementField field, const std::string& text) override {
        texts[static_cast<std::size_t>(field)] = text;
    }
};

// The surface's points as one 32-bit colour a pixel, whatever the layer's own format.
QImage colourPixels(const QImage& points) {
    return points.convertToFormat(QImage::Format_ARGB32);
}

void typeText(QWidget* box, const QString& text) {
    for (QChar ch : text) {
        const auto key = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, box, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, QString(ch), Qt::NoModifier);
    }
}

void pressAccessKey(QWidget& window, QChar letter) {
    const auto key = Qt::Key(letter.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, &window, key, QString(letter), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, &window, key, QString(letter), Qt::AltModifier);
}

enum class CommandKind { Plot, Preset, Clear, Calculate, About, Box };

// A command that is running, innermost last.
struct Frame {
    enum class PlotState { AwaitYield, MustFail, Finished, Stopped, Reported };

    Frame(CommandKind kind, int level) : kind(kind), level(level) {}

    CommandKind kind;
    int level; // the hook that sees the passes of this command's own event loops
    // Plot and preset: where the plot is and what it must do next.
    PlotState state = PlotState::AwaitYield;
    double t = grid::firstT;
    OscillationSample sample;
    ComputationError failure{ComputationError::Kind::NotANumber};
    int yields = 0;
    std::uint64_t actionEvery = 1;
    // Calculate: the texts it must leave in the result fields, and whether it fails.
    std::array<QString, 4> results;
    bool mustFail = false;
    int reports = 0;
    // About: when and how to close it, and the points when it opened.
    int passesLeft = -1;
    bool byOk = false;
    bool closing = false;
    QImage pointsAtOpen;
    // Box: the message box shown.
    QPointer<QMessageBox> box;
};

class StressRun : public QObject {
public:
    StressRun(MainWindow& window, std::uint64_t seed, int actions)
        : window_(window), random_(seed), budget_(actions) {
        for (std::size_t i = 0; i < fieldNames.size(); ++i) {
            boxes_[i] = field(window, fieldNames[i]);
            model_[i] = boxes_[i]->text();
        }
        surface_ = window.findChild<PlotSurface*>();
        plotButton_ = button(window, "Комманда1");
        clearButton_ = button(window, "Комманда2");
        calculateButton_ = button(window, "Комманда3");
        watchButtons();
        qApp->installEventFilter(this);
        hook(0).start();
    }

    void fail(const QString& what) {
        if (!violation_.isEmpty())
            return;
        violation_ = QString("%1 (action %2: %3; the ones before: %4)")
                         .arg(what)
                         .arg(actions_)
                         .arg(lastAction_, recent_.join(" | "));
    }

    QString violation_;
    int actions_ = 0;
    int maxPlotDepth_ = 0;
    int depthAtClose_ = 0;
    int reports_ = 0;
    int plotsFinished_ = 0;
    int plotsFailed_ = 0;
    int plotsStopped_ = 0;
    int okPresses_ = 0;
    int closeBoxes_ = 0;
    int readouts_ = 0;
    int plotCopies_ = 0;
    int calculationCopies_ = 0;
    int focusChecks_ = 0;
    bool closed_ = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box && event->type() == QEvent::Show)
            boxShown(box);
        if (box && event->type() == QEvent::Hide && !frames_.empty() &&
            frames_.back().kind == CommandKind::Box && frames_.back().box == box)
            frames_.pop_back();
        return false;
    }

private:
    QTimer& hook(int level) { return hooks_.at(level); }

    std::uint64_t draw(std::uint64_t n) { return random_() % n; }

    int plotDepth() const {
        int depth = 0;
        for (const Frame& frame : frames_)
            depth += frame.kind == CommandKind::Plot || frame.kind == CommandKind::Preset;
        return depth;
    }

    // One pass of whichever event loop runs; `level` tells which hook fired.
    void pass(int level) {
        ++runningHooks_;
        const auto leave = qScopeGuard([this] { --runningHooks_; });
        if (frames_.empty()) {
            if (level == 0)
                topLevelPass();
            return;
        }
        Frame& top = frames_.back();
        if (top.level != level)
            return; // a loop of this test's own, waiting for an access key's click
        switch (top.kind) {
        case CommandKind::Box:
            answerBox(top);
            return;
        case CommandKind::About:
            aboutPass(top);
            return;
        case CommandKind::Plot:
        case CommandKind::Preset:
            if (top.state != Frame::PlotState::Reported)
                plotYield(top);
            return;
        case CommandKind::Calculate:
            if (top.reports > 0)
                return; // the loop of its message box, just closed
            [[fallthrough]];
        case CommandKind::Clear:
            fail("an event loop ran inside a command that never yields");
            return;
        }
    }

    void topLevelPass() {
        if (closed_)
            return;
        if (!violation_.isEmpty() || runTime_.hasExpired(120000)) {
            if (violation_.isEmpty())
                fail("the run took longer than two minutes");
            closeWindow();
            return;
        }
        if (actions_ >= budget_)
            perform(0, [this] { preset(draw(3)); });
        else
            perform(0, [this] { randomAction(); });
    }

    void plotYield(Frame& plot) {
        if (plot.state != Frame::PlotState::AwaitYield) {
            fail("a plot went on past a sample that cannot be computed");
            return;
        }
        ++plot.yields;
        const int level = plot.level;
        if (!closed_ && !QApplication::activeModalWidget()) {
            if (!violation_.isEmpty()) {
                closeWindow();
            } else if (actions_ >= budget_) {
                // The end: a second plot inside the first, and a close in its middle.
                if (plotDepth() < 2)
                    perform(level, [this] { preset(draw(3)); });
                else if (plot.yields >= 100)
                    closeWindow();
            } else if (draw(plot.actionEvery) == 0) {
                perform(level, [this] { randomAction(); });
            }
        }
        // `plot` still refers to the same frame: the commands started above have ended.
        if (closed_) {
            plot.state = Frame::PlotState::Stopped;
            return;
        }
        // The plot draws its sample, then computes the next with the texts of now.
        for (int n = 1; n <= 3; ++n) {
            try {
                toPlotPoint(plot.sample, n);
            } catch (const ComputationError& error) {
                mustFail(plot, error);
                return;
            }
        }
        plot.t += grid::step;
        if (plot.t <= grid::lastT)
            computeSample(plot);
        else
            plot.state = Frame::PlotState::Finished;
    }

    void mustFail(Frame& plot, const ComputationError& error) {
        plot.state = Frame::PlotState::MustFail;
        plot.failure = error;
    }

    void computeSample(Frame& plot) {
        try {
            plot.sample = sampleAt({model_[0].toStdString(), model_[1].toStdString(),
                                    model_[2].toStdString(), model_[3].toStdString()},
                                   plot.t, commaFormat);
            plot.state = Frame::PlotState::AwaitYield;
        } catch (const ComputationError& error) {
            mustFail(plot, error);
        }
    }

    void startPlot(CommandKind kind) {
        frames_.push_back(Frame{kind, runningHooks_});
        frames_.back().actionEvery = 1u << (busiestPlot + draw(quietestPlot - busiestPlot + 1));
        computeSample(frames_.back());
        maxPlotDepth_ = std::max(maxPlotDepth_, plotDepth());
    }

    void endPlot(CommandKind kind) {
        if (frames_.empty() || frames_.back().kind != kind) {
            fail("a plot ended that was not the innermost command");
            return;
        }
        const Frame plot = frames_.back();
        frames_.pop_back();
        switch (plot.state) {
        case Frame::PlotState::Finished:
            ++plotsFinished_;
            if (plot.yields != 2000)
                fail(QString("a plot ended after %1 samples").arg(plot.yields));
            break;
        case Frame::PlotState::Stopped:
            ++plotsStopped_;
            break;
        case Frame::PlotState::Reported:
            ++plotsFailed_;
            checkFocusAfterFailure(plot.failure);
            break;
        case Frame::PlotState::MustFail:
            fail("a failing plot was not reported");
            break;
        case Frame::PlotState::AwaitYield:
            fail(QString("a plot ended early, after %1 samples").arg(plot.yields));
            break;
        }
    }

    void boxShown(QMessageBox* box) {
        ++reports_;
        const int level = frames_.empty() ? -1 : frames_.back().level;
        if (frames_.empty()) {
            fail("a message outside any command: " + box->text());
        } else if (Frame& top = frames_.back();
                   top.kind == CommandKind::Plot || top.kind == CommandKind::Preset) {
            if (top.state != Frame::PlotState::MustFail)
                fail("a plot reported a failure it does not have: " + box->text());
            else if (box->text() != places_.message(top.failure))
                fail("a plot reported the wrong failure: " + box->text());
            top.state = Frame::PlotState::Reported;
        } else if (top.kind == CommandKind::Calculate) {
            ++top.reports;
            if (!top.mustFail || top.reports > 1)
                fail("a calculation reported a failure it does not have: " + box->text());
            else if (box->text() != places_.message(top.failure))
                fail("a calculation reported the wrong failure: " + box->text());
        } else {
            fail("a message inside a command that cannot fail: " + box->text());
        }
        Frame frame{CommandKind::Box, level};
        frame.box = box;
        frames_.push_back(frame);
    }

    void answerBox(Frame& frame) {
        if (!frame.box)
            return;
        if (frame.passesLeft == 0) {
            fail("a message box stayed open after its answer");
            frame.box->accept();
            return;
        }
        frame.passesLeft = 0;
        switch (draw(3)) {
        case 0:
            QTest::mouseClick(frame.box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(frame.box, Qt::Key_Return);
            break;
        default:
            QTest::keyClick(frame.box, Qt::Key_Escape);
            break;
        }
    }

    void aboutPass(Frame& about) {
        auto* window = QApplication::activeModalWidget();
        if (about.closing || !window)
            return;
        if (about.passesLeft < 0) {
            about.passesLeft = 1 + static_cast<int>(draw(4));
            about.byOk = okPresses_ < okPresses && draw(4) == 0;
            about.pointsAtOpen = surface_->points().copy();
        }
        if (--about.passesLeft > 0)
            return;
        if (surface_->points() != about.pointsAtOpen)
            fail("a plot drew while the About window was open");
        about.closing = true;
        if (about.byOk) {
            ++okPresses_;
            QTest::mouseClick(window->findChild<QLabel*>("ok"), Qt::LeftButton);
        } else {
            ++closeBoxes_;
            window->close();
        }
    }

    // Runs an action with the hook of the next level listening, then checks.
    template <typename Action> void perform(int level, Action action) {
        QTimer& next = hook(level + 1);
        next.start();
        action();
        next.stop();
        ++actions_;
        checkInvariants();
    }

    void note(const QString& action) {
        if (!lastAction_.isEmpty()) {
            recent_.append(lastAction_);
            if (recent_.size() > 12)
                recent_.removeFirst();
        }
        lastAction_ = action;
    }

    void randomAction() {
        // The offscreen platform leaves no window active once a modal window has closed;
        // a window manager gives the activation back to the main window.
        if (QApplication::activeWindow() != &window_)
            QApplication::setActiveWindow(&window_);
        if (draw(25) == 0)
            return readOrCopy();
        const bool mayPlot = plotDepth() < stressDepth;
        const std::uint64_t roll = draw(100);
        if (roll < 40) {
            const std::uint64_t kind = draw(10);
            const QStringList& texts = kind < 7 ? numberTexts : kind < 8 ? rangeTexts : otherTexts;
            typeInto(draw(fieldNames.size()), texts[draw(texts.size())]);
        } else if (roll < 44 && mayPlot) {
            note("click Plot");
            QTest::mouseClick(plotButton_, Qt::LeftButton);
        } else if (roll < 52) {
            note("click Clear");
            QTest::mouseClick(clearButton_, Qt::LeftButton);
        } else if (roll < 62) {
            note("click Calculate");
            QTest::mouseClick(calculateButton_, Qt::LeftButton);
        } else if (roll < 66 && mayPlot) {
            preset(draw(3));
        } else if (roll < 68) {
            about();
        } else if (roll < 71 && mayPlot) {
            note("Enter in " + focusName());
            QTest::keyClick(focusTarget(), Qt::Key_Return);
        } else if (roll < 73 && mayPlot) {
            // Space clicks a focused button; in a text box it would type a blank.
            note("Space on " + focusName());
            if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
                QTest::keyClick(focusTarget(), Qt::Key_Space);
        } else if (roll < 77) {
            const QChar letter = draw(2) ? QChar(u'р') : QChar(u'ч');
            note(QString("Alt+") + letter);
            pressAccessKey(window_, letter);
        } else if (roll < 79 && mayPlot && animated_ < animatedAccessKeys) {
            ++animated_;
            const bool plot = draw(2);
            animatedAccessKey(plot ? QChar(u'п') : QChar(u'д'),
                              plot ? plotButton_ : calculateButton_);
        } else {
            const bool back = draw(3) == 0;
            note(QString(back ? "Backtab" : "Tab") + " from " + focusName());
            QTest::keyClick(focusTarget(), back ? Qt::Key_Backtab : Qt::Key_Tab);
        }
    }

    QWidget* focusTarget() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : &window_;
    }

    QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString("nothing");
    }

    void typeInto(std::size_t index, const QString& text) {
        note(QString("type \"%1\" into %2").arg(text, fieldNames[index]));
        QLineEdit* box = boxes_[index];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            typeText(box, text);
        if (index < firstResult)
            model_[index] = text;
    }

    void preset(std::size_t index) {
        note(QString("example ") + presetNames[index]);
        for (int i = 0; i < 4; ++i)
            model_[i] = presetTextsByIndex[index][i];
        startPlot(CommandKind::Preset);
        window_.findChild<QAction*>(presetNames[index])->trigger();
        endPlot(CommandKind::Preset);
    }

    void about() {
        note("About");
        frames_.push_back(Frame{CommandKind::About, runningHooks_});
        window_.findChild<QAction*>("about")->trigger();
        if (frames_.empty() || frames_.back().kind != CommandKind::About || !frames_.back().closing)
            fail("the About command returned before its window was closed");
        else
            frames_.pop_back();
    }

    // An access key clicks its button a moment later, from a timer; the run waits here
    // for that click, so that the sequence of actions stays the seed's. The click emits
    // released, runs the command (a plot, with the actions of its own loops), then reaches
    // this test's clicked last: only the click's coming has a deadline, not the command.
    void animatedAccessKey(QChar letter, QAbstractButton* target) {
        note(QString("Alt+") + letter);
        bool pressed = false;
        const auto connection =
            connect(target, &QAbstractButton::pressed, this, [&pressed] { pressed = true; });
        pressAccessKey(window_, letter);
        disconnect(connection);
        if (!pressed)
            return; // the window was not active: the key went nowhere
        QEventLoop wait;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &wait, [this, &wait] {
            fail("an access key's click never came");
            wait.quit();
        });
        connect(target, &QAbstractButton::released, &deadline, &QTimer::stop);
        connect(target, &QAbstractButton::clicked, &wait, &QEventLoop::quit);
        deadline.start(5000);
        wait.exec();
    }

    // The read-out and the copies: the pointer moved over the plot, or a context menu
    // opened by the mouse or the keyboard and its copy chosen.
    void readOrCopy() {
        const std::uint64_t roll = draw(10);
        if (roll < 5)
            movePointer();
        else
            openContextMenu(roll < 8);
    }

    void movePointer() {
        const QPoint pixel(260 + static_cast<int>(draw(surface_->width() - 260)),
                           static_cast<int>(draw(270)));
        note(QString("pointer to %1, %2").arg(pixel.x()).arg(pixel.y()));
        // A menu shown and closed within one action is activated by the offscreen platform
        // only at the next pass of the event loop, which would take the activation from the
        // main window during the move; a window manager gives it back, as this does.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != &window_)
            QApplication::setActiveWindow(&window_);
        QTest::mouseMove(window_.windowHandle(), surface_->mapTo(&window_, pixel));
        QWidget* under = surface_->childAt(pixel);
        if (!plotArea::axesRegion().contains(pixel) ||
            (under && !plotArea::decoration(*surface_).contains(under)))
            return;
        ++readouts_;
        const auto* tip = window_.findChild<QLabel*>(PlotReadout::tipName);
        const QString shown = tip && tip->isVisible() ? tip->text() : QString("nothing");
        if (shown != PlotReadout::text(pixel, commaFormat))
            fail(QString("the read-out at %1, %2 shows %3")
                     .arg(pixel.x())
                     .arg(pixel.y())
                     .arg(shown));
    }

    void openContextMenu(bool byMouse) {
        QWidget* focus = QApplication::focusWidget();
        if (byMouse) {
            const QPoint pixel(static_cast<int>(draw(surface_->width())),
                               static_cast<int>(draw(surface_->height())));
            note(QString("right click at %1, %2").arg(pixel.x()).arg(pixel.y()));
            QTest::mouseClick(window_.windowHandle(), Qt::RightButton, Qt::NoModifier,
                              surface_->mapTo(&window_, pixel));
        } else if (!focus) {
            return;
        } else if (draw(2)) {
            note("Shift+F10 on " + focusName());
            QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            note("context-menu key on " + focusName());
            const QPoint position = focus->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, position,
                                      focus->mapToGlobal(position));
            QApplication::sendEvent(focus, &request);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (!byMouse)
                fail("the keyboard opened no context menu");
            return;
        }
        QAction* copy = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName().startsWith("копировать"))
                copy = action;
        if (!copy) {
            QTest::keyClick(menu, Qt::Key_Escape); // a text box's own menu
            return;
        }
        QGuiApplication::clipboard()->clear();
        menu->setActiveAction(copy);
        QTest::keyClick(menu, Qt::Key_Return);
        if (QApplication::activePopupWidget())
            fail("a context menu stayed open after its copy");
        else if (copy->objectName() == "копироватьГрафик")
            checkPlotCopy();
        else
            checkCalculationCopy();
    }

    // Where no control lies over any part of a pixel of the plot, the picture shows every
    // point in its colour and nothing else in a point's colour. The picture and the point
    // layer share the screen's ratio: the picture's pixels are the layer's from the one at
    // the region's corner.
    void checkPlotCopy() {
        ++plotCopies_;
        const QImage picture = QGuiApplication::clipboard()->image();
        const QRect region = plotArea::pictureRegion(*surface_);
        const double ratio = surface_->devicePixelRatioF();
        // Each side of the region times the ratio, rounded to the nearest device pixel. The
        // Windows clipboard keeps the pixels but not the ratio.
        const QSize size(qRound(region.width() * ratio), qRound(region.height() * ratio));
        const bool keepsRatio = QGuiApplication::platformName() != "windows";
        if (picture.size() != size || (keepsRatio && picture.devicePixelRatio() != ratio))
            return fail("the copied plot has the wrong size");
        const QPointF corner = QPointF(region.topLeft()) * ratio;
        const QPoint origin = corner.toPoint();
        if (QPointF(origin) != corner)
            return fail("the copied plot starts inside a device pixel at this ratio");
        const QImage& points = surface_->points();
        int expected = 0;
        int shown = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint device = origin + QPoint(x, y);
                if (underAControl(*surface_, device, ratio))
                    continue;
                const QRgb colour = picture.pixel(x, y);
                shown += colour == red || colour == green ? 1 : 0;
                const QRgb point = points.isNull() ? transparent : points.pixel(device);
                if (point == transparent)
                    continue;
                ++expected;
                if (colour != point)
                    return fail(QString("the copied plot misses the point at %1, %2")
                                    .arg(device.x())
                                    .arg(device.y()));
            }
        }
        if (shown != expected)
            fail(QString("the copied plot shows %1 points, the plot %2").arg(shown).arg(expected));
    }

    void checkCalculationCopy() {
        ++calculationCopies_;
        const std::pair<const char*, int> rows[] = {
            {"Индуктивность L:", 8},
            {"Среднее раcстояние x (м):", 4},
            {"Длительность разверстки k:", 5},
            {"Амплитуда A(t):", 6},
            {"Амплитуда A(t+T):", 7},
            {"Τ =", 9},
            {"λ =", 10},
            {"β =", 11},
            {"C =", 12},
        };
        QString expected;
        for (const auto& [label, index] : rows)
            expected += QString::fromUtf8(label) + '\t' + model_[index] + '\n';
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || data->text() != expected || !data->hasHtml())
            fail("the copied calculation reads \"" + (data ? data->text() : QString()) + '"');
    }

    void closeWindow() {
        note("close the window");
        depthAtClose_ = plotDepth();
        closed_ = true;
        window_.close();
    }

    void watchButtons() {
        connect(plotButton_, &QAbstractButton::released, this,
                [this] { startPlot(CommandKind::Plot); });
        connect(plotButton_, &QAbstractButton::clicked, this,
                [this] { endPlot(CommandKind::Plot); });
        connect(clearButton_, &QAbstractButton::released, this, [this] {
            frames_.push_back(Frame{CommandKind::Clear, runningHooks_});
        });
        connect(clearButton_, &QAbstractButton::clicked, this, [this] {
            if (frames_.empty() || frames_.back().kind != CommandKind::Clear)
                return fail("Clear ended out of order");
            frames_.pop_back();
            const QImage points = colourPixels(surface_->points());
            const auto* pixel = reinterpret_cast<const QRgb*>(points.constBits());
            if (std::any_of(pixel, pixel + points.width() * points.height(),
                            [](QRgb colour) { return colour != transparent; }))
                fail("points remain after Clear");
        });
        connect(calculateButton_, &QAbstractButton::released, this, [this] { startCalculation(); });
        connect(calculateButton_, &QAbstractButton::clicked, this, [this] {
            if (frames_.empty() || frames_.back().kind != CommandKind::Calculate)
                return fail("Calculate ended out of order");
            const Frame calculation = frames_.back();
            frames_.pop_back();
            if (calculation.mustFail && calculation.reports == 0)
                fail("a failing calculation was not reported");
            if (calculation.reports == 1)
                checkFocusAfterFailure(calculation.failure);
            for (int i = 0; i < 4; ++i)
                model_[firstResult + i] = calculation.results[i];
        });
    }

    void startCalculation() {
        TextFields fields;
        for (int i = 0; i < 9; ++i)
            fields.texts[i] = model_[4 + i].toStdString();
        Frame frame{CommandKind::Calculate, runningHooks_};
        try {
            calculateMeasurements(fields, commaFormat);
        } catch (const ComputationError& error) {
            frame.mustFail = true;
            frame.failure = error;
        }
        for (int i = 0; i < 4; ++i)
            frame.results[i] = QString::fromStdString(fields.texts[5 + i]);
        frames_.push_back(frame);
    }

    // After a failure's message the field it names, or the input behind the quantity, has
    // the focus with its whole text selected, ready for the correction.
    void checkFocusAfterFailure(const ComputationError& failure) {
        ++focusChecks_;
        QLineEdit* mended = places_.fieldToMend(failure);
        if (!mended)
            return fail("a failure named no field: " + places_.message(failure));
        if (window_.focusWidget() != mended)
            return fail(QString("after \"%1\" the focus is on %2, not on %3")
                            .arg(places_.message(failure),
                                 window_.focusWidget() ? window_.focusWidget()->objectName()
                                                       : QString("nothing"),
                                 mended->objectName()));
        if (mended->selectedText() != mended->text())
            fail(QString("after \"%1\" %2 shows \"%3\" selected of \"%4\"")
                     .arg(places_.message(failure), mended->objectName(), mended->selectedText(),
                          mended->text()));
    }

    void checkInvariants() {
        for (std::size_t i = 0; i < fieldNames.size(); ++i)
            if (boxes_[i]->text() != model_[i])
                fail(QString("%1 reads \"%2\", expected \"%3\"")
                         .arg(fieldNames[i], boxes_[i]->text(), model_[i]));
        const QImage points = colourPixels(surface_->points());
        const auto* pixel = reinterpret_cast<const QRgb*>(points.constBits());
        const auto* end = pixel + points.width() * points.height();
        const auto* odd = std::find_if(pixel, end, [](QRgb colour) {
            return colour != transparent && colour != red && colour != green;
        });
        if (odd != end)
            fail(QString("a point of colour %1 on the surface").arg(*odd, 8, 16));
    }

    MainWindow& window_;
    std::mt19937_64 random_;
    int budget_;
    QElapsedTimer runTime_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    std::array<QLineEdit*, 13> boxes_{};
    std::array<QString, 13> model_;
    PlotSurface* surface_;
    QAbstractButton* plotButton_;
    QAbstractButton* clearButton_;
    QAbstractButton* calculateButton_;
    LevelHooks hooks_{[this](int level) { pass(level); }};
    FailurePlaces places_{*window_.findChild<PlotSurface*>(), commaFormat};
    std::deque<Frame> frames_;
    int runningHooks_ = 0;
    int animated_ = 0;
    QString lastAction_;
    QStringList recent_;
};

std::uint64_t seedOfThisRun() {
    bool given = false;
    const std::uint64_t seed = qEnvironmentVariable("STRESS_SEED").toULongLong(&given);
    return given ? seed : std::random_device{}();
}

int actionsOfThisRun() {
    bool given = false;
    const int actions = qEnvironmentVariableIntValue("STRESS_ACTIONS", &given);
    return given ? actions : 2000;
}

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void randomActionsKeepTheInvariantsAndTheProgramEndsCleanly() {
        const std::uint64_t seed = seedOfThisRun();
        const int actions = actionsOfThisRun();
        qInfo("seed %llu (STRESS_SEED=%llu replays this run), %d actions",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
              actions);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QElapsedTimer clock;
        clock.start();
        StressRun run(window, seed, actions);
        const int exitCode = QApplication::exec();
        qInfo("%d actions in %lld ms: deepest nesting %d plots, %d finished, %d failed, %d "
              "stopped by the close at depth %d; %d failures reported; About closed %d "
              "times by OK, %d by its close box",
              run.actions_, static_cast<long long>(clock.elapsed()), run.maxPlotDepth_,
              run.plotsFinished_, run.plotsFailed_, run.plotsStopped_, run.depthAtClose_,
              run.reports_, run.okPresses_, run.closeBoxes_);

        qInfo("%d read-outs checked, %d copies of the plot, %d of the calculation", run.readouts_,
              run.plotCopies_, run.calculationCopies_);

        QVERIFY2(run.violation_.isEmpty(),
                 qPrintable(QString("seed %1: %2").arg(seed).arg(run.violation_)));
        QCOMPARE(exitCode, 0);
        QVERIFY(run.closed_);
        QVERIFY(run.depthAtClose_ >= 2);
        QCOMPARE(run.plotsStopped_, run.depthAtClose_);
        qInfo("%d failures moved the focus to the field to mend", run.focusChecks_);
        QCOMPARE(run.focusChecks_, run.reports_);
        QVERIFY(!window.isVisible());
        if (actions >= 1000)
            QVERIFY(run.readouts_ > 0 && run.plotCopies_ > 0 && run.calculationCopies_ > 0);
    }
};

QTEST_MAIN(StressTest)
#include "StressTest.moc"

/*
 * Computes the pixels a plot should leave and drives windows from within their own event loops.
 * Expected plots come from the same sampler on the same time grid, turned from twips into pixels
 * at 15 a pixel, in maps that compare directly with the pixels read back from an image. The
 * helpers for fractional ratios convert between logical and device pixels. The answerers and hooks
 * work from timers, because a modal dialog or a running plot holds up the calling test while its
 * event loop still delivers timeouts; they have to exist before that call.
 */
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace {

constexpr int clientWidth = 593;
constexpr int clientHeight = 415;

} // namespace

Pixels expectedPlot(const OscillationParameters& parameters, Pixels below) {
    Pixels pixels = std::move(below);
    for (double t = grid::firstT; t <= grid::lastT; t += grid::step) {
        const OscillationSample sample = sampleAt(parameters, t, commaFormat);
        // The order matters: where points share a pixel, the assignment replaces the earlier
        // colour, so n = 3 wins over n = 1 at the same t.
        for (int n = 1; n <= 3; ++n) {
            const PlotPoint point = toPlotPoint(sample, n);
            const long column = std::lround(point.x / 15.0);
            const long row = std::lround(point.y / 15.0);
            if (column >= 0 && column < clientWidth && row >= 0 && row < clientHeight)
                pixels[{int(column), int(row)}] =
                    qRgb(point.colour.red, point.colour.green, point.colour.blue);
        }
    }
    return pixels;
}

QSize layerSize(double ratio) {
    return {static_cast<int>(std::ceil(clientWidth * ratio)),
            static_cast<int>(std::ceil(clientHeight * ratio))};
}

QRect expectedDot(const PlotPoint& point, double ratio) {
    // Logical pixels from the client area's edge.
    const double x = point.x / 15.0 + 0.5;
    const double y = point.y / 15.0 + 0.5;
    // Written as a negated inclusion so that NaN, for which each comparison is false, also gives
    // the empty rectangle.
    if (!(x >= 0 && x < clientWidth && y >= 0 && y < clientHeight))
        return {};
    const int size = static_cast<int>(std::ceil(ratio));
    // Device pixel j has its centre at j + 1/2; the dot takes those within half its size
    // of the point, the far side included.
    const auto first = [&](double at) {
        // Gives the smallest j whose centre lies strictly beyond the near side. For 150 twips at
        // ratio 1.5, at is 10.5 and size 2: floor(15.75 - 1 - 0.5) + 1 = 15, so the dot takes
        // pixels 15 and 16.
        return static_cast<int>(std::floor(at * ratio - size / 2.0 - 0.5)) + 1;
    };
    return {first(x), first(y), size, size};
}

Pixels expectedPlotAt(const OscillationParameters& parameters, double ratio) {
    const QRect layer(QPoint(0, 0), layerSize(ratio));
    Pixels pixels;
    for (double t = grid::firstT; t <= grid::lastT; t += grid::step) {
        const OscillationSample sample = sampleAt(parameters, t, commaFormat);
        for (int n = 1; n <= 3; ++n) {
            const PlotPoint point = toPlotPoint(sample, n);
            // A dot at the edge can start outside: at = 0 with ratio 1.5 gives first = -1, which
            // is cut off here. An empty rectangle has its bottom above its top, so the loops skip
            // it.
            const QRect dot = expectedDot(point, ratio) & layer;
            for (int row = dot.top(); row <= dot.bottom(); ++row)
                for (int column = dot.left(); column <= dot.right(); ++column)
                    pixels[{column, row}] =
                        qRgb(point.colour.red, point.colour.green, point.colour.blue);
        }
    }
    return pixels;
}

Pixels drawnPixels(const QImage& points) {
    Pixels pixels;
    for (int row = 0; row < points.height(); ++row)
        for (int column = 0; column < points.width(); ++column)
            if (qAlpha(points.pixel(column, row)) != 0)
                pixels[{column, row}] = points.pixel(column, row);
    return pixels;
}

QRect logicalPixelsUnder(QPoint device, double ratio) {
    const auto first = [&](int at) { return static_cast<int>(std::floor(at / ratio)); };
    // Taking one off the ceiling leaves out a pixel that is merely touched at its border. At ratio
    // 1.5, device pixel 1 spans 0.67 to 1.33 and gives 0 to 1, while device pixel 2 ends exactly
    // at 2 and gives 1 alone.
    const auto last = [&](int at) { return static_cast<int>(std::ceil((at + 1) / ratio)) - 1; };
    return {QPoint(first(device.x()), first(device.y())),
            QPoint(last(device.x()), last(device.y()))};
}

QRect devicePixelsOver(QPoint logical, double ratio) {
    const auto first = [&](int at) { return static_cast<int>(std::floor(at * ratio)); };
    const auto last = [&](int at) { return static_cast<int>(std::ceil((at + 1) * ratio)) - 1; };
    return {QPoint(first(logical.x()), first(logical.y())),
            QPoint(last(logical.x()), last(logical.y()))};
}

bool underAControl(const QWidget& widget, QPoint device, double ratio) {
    const QRect logical = logicalPixelsUnder(device, ratio);
    for (int y = logical.top(); y <= logical.bottom(); ++y)
        for (int x = logical.left(); x <= logical.right(); ++x)
            if (widget.childAt(x, y))
                return true;
    return false;
}

void clickVisible(QAbstractButton* button) {
    // A failed QVERIFY normally returns from this function, not from the test that called it, so
    // the caller goes on without the click.
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

QLineEdit* field(QWidget& window, const char* name) {
    // The search covers all descendants and needs both name and type to match; otherwise the
    // result is null.
    return window.findChild<QLineEdit*>(QString::fromUtf8(name));
}

QAbstractButton* button(QWidget& window, const char* name) {
    return window.findChild<QAbstractButton*>(QString::fromUtf8(name));
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    timer_.start();
}

ModalAnswerer::ModalAnswerer(QStringList answers) : answers_(std::move(answers)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A dialog that is not visible uses up no answer; the next timeout looks again.
        if (!modal || !modal->isVisible())
            return;
        // One too many fails the comparison of the texts instead of waiting for ever.
        if (answers_.isEmpty()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            texts << "unexpected: " + (box ? box->text() : modal->windowTitle());
            modal->reject();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* each : box->buttons())
                if (each->text() == answers_.front()) {
                    // Done before the click, whose handlers may close the box or run further code:
                    // by then the answer is gone and the text is kept.
                    answers_.removeFirst();
                    texts << box->text();
                    each->click();
                    return;
                }
            // Recorded where the test compares the texts; the box closed so that it goes on.
            texts << "no button " + answers_.front() + " in: " + box->text();
            // With no answers left, done() is true and a later modal window takes the unexpected
            // branch instead of an answer meant for another.
            answers_.clear();
            box->reject();
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const QString path = answers_.takeFirst();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // The accept below is virtual, so QFileDialog's own handling of the selected file
            // still runs.
            dialog->selectFile(path);
            modal->accept(); // QFileDialog's own is protected
        }
    });
    timer_.start();
}

DuringPlot::DuringPlot(int tick, std::function<void()> action)
    : tick_(tick), action_(std::move(action)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Passes count from 1, so tick must be at least 1 for the action to run.
        if (++ticks_ == tick_) {
            // Stopped first, so that an event loop run by the action gets no further ticks and the
            // count stays at tick_.
            timer_.stop();
            action_();
        }
    });
    timer_.start();
}

// Qt does not fire a timer again while its own timeout handler is running, hence a separate one
// for each nested loop. Levels start at 0 and gaps are filled: at(2) on an empty list makes three.
// The timers are returned unstarted, and references stay valid as the list grows.
QTimer& LevelHooks::at(int level) {
    while (static_cast<int>(timers_.size()) <= level) {
        const int next = static_cast<int>(timers_.size());
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(0);
        // The level is captured by value, this by pointer, so the object must stay where it is
        // while its timers live.
        QObject::connect(timer.get(), &QTimer::timeout, [this, next] { pass_(next); });
        timers_.push_back(std::move(timer));
    }
    return *timers_[level];
}

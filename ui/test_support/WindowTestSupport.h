#pragma once

#include "NumberFormat.h"
#include "OscillationSampler.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The comma format of the Russian locale, in which the initial texts are written.
inline const NumberFormat commaFormat{","};

inline const OscillationParameters initialParameters{"1,5", "0,9", "5", "10"};

// The colours of the curve's and the envelope's points as the point layer reads them.
inline constexpr QRgb red = 0xFFFF0000;
inline constexpr QRgb green = 0xFF00FF00;

// Drawn pixels by (column, row), each with its colour.
using Pixels = std::map<std::pair<int, int>, QRgb>;

// The pixels a complete plot of the parameters leaves, computed from the sampler's twips
// rounded to the nearest pixel, later points drawn over earlier ones; drawn over `below`.
Pixels expectedPlot(const OscillationParameters& parameters, Pixels below = {});

// The size of the point layer at `ratio` device pixels per logical pixel: the client
// area, the last partly covered device pixel included.
QSize layerSize(double ratio);

// The device pixels of a point's dot at `ratio`, not yet cut to the layer: one logical
// pixel rounded up to whole device pixels, made of the pixels whose centres lie nearest
// the point, where 15 * k twips lie at the centre of logical pixel k. Empty for a point
// outside the client area.
QRect expectedDot(const PlotPoint& point, double ratio);

// expectedPlot on the layer at `ratio`: each point's dot, later dots over earlier ones.
Pixels expectedPlotAt(const OscillationParameters& parameters, double ratio);

// The non-transparent pixels of the surface's point layer.
Pixels drawnPixels(const QImage& points);

// The logical pixels of which a device pixel at `ratio` shows a part: the one it lies in at
// a whole ratio, up to two a side at a fractional one.
QRect logicalPixelsUnder(QPoint device, double ratio);

// The device pixels that show a part of a logical pixel at `ratio`: a square of `ratio`
// pixels a side at a whole ratio, the partly covered ones at its edges included otherwise.
QRect devicePixelsOver(QPoint logical, double ratio);

// Whether a child control of the widget covers a part of one of its device pixels at
// `ratio`, so that it may paint over it.
bool underAControl(const QWidget& widget, QPoint device, double ratio);

// Clicks a button the way a user can: only if it is shown.
void clickVisible(QAbstractButton* button);

QLineEdit* field(QWidget& window, const char* name);
QAbstractButton* button(QWidget& window, const char* name);

// Accepts every message box that comes up, keeping its text.
class MessageBoxAnswerer : public QObject {
public:
    MessageBoxAnswerer();
    QStringList texts;

private:
    QTimer timer_;
};

// Answers the modal windows that come up, one after another, each with the next answer: for
// a message box the caption of the button to click, keeping the box's text; for a file
// dialog the path to choose, the empty text cancelling it. A modal window beyond the
// answers is rejected, its text kept after "unexpected: ". Answers run on a zero-interval
// timer, so that they reach a box shown from inside any event loop.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(QStringList answers);
    QStringList texts;
    // Whether every answer has been given.
    bool done() const { return answers_.isEmpty(); }

private:
    QStringList answers_;
    QTimer timer_;
};

// Calls `action` once, from inside the event handling of a running plot, at its
// `tick`-th pass through the event loop.
class DuringPlot : public QObject {
public:
    DuringPlot(int tick, std::function<void()> action);
    bool fired() const { return ticks_ >= tick_; }

private:
    QTimer timer_;
    int tick_;
    int ticks_ = 0;
    std::function<void()> action_;
};

// Zero-interval timers, one per nesting level of event loops, created as needed; the
// timer of a level calls `pass` with that level each time it fires.
class LevelHooks {
public:
    explicit LevelHooks(std::function<void(int level)> pass) : pass_(std::move(pass)) {}
    QTimer& at(int level);

private:
    std::function<void(int)> pass_;
    std::vector<std::unique_ptr<QTimer>> timers_;
};

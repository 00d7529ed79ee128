#include "WindowWarmUp.h"

#include "AboutWindow.h"
#include "JournalModel.h"
#include "JournalRow.h"
#include "JournalWindow.h"
#include "MeasurementCalculator.h"
#include "MeasurementTexts.h"
#include "NumberText.h"

#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace {

// After the main window's first paint, time for the page to show it before the first step.
constexpr int startDelayMs = 200;

void drawIntoImage(QWidget* widget, qreal ratio) {
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
}

// Rows as the journal records a Calculate, so that its tables, statistics and chart have
// figures to lay out and draw: on the main window's first inputs, and again with another
// sweep duration, so that the statistics have a spread to show.
QList<JournalRow> sampleRows(const NumberFormat& format) {
    QList<JournalRow> rows;
    for (const double sweep : {3.0, 2.95}) {
        MeasurementTexts fields({"2", formatNumber(sweep, format), "4", "10", "4", "0", "0", "0", "0"});
        calculateMeasurements(fields, format);
        rows << JournalRow::of(fields);
    }
    return rows;
}

} // namespace

WindowWarmUp::WindowWarmUp(QWidget& owner, const NumberFormat& format)
    : owner_(owner), format_(format) {
    owner_.installEventFilter(this);
}

WindowWarmUp::~WindowWarmUp() = default;

bool WindowWarmUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &owner_ && event->type() == QEvent::Paint) {
        owner_.removeEventFilter(this);
        QTimer::singleShot(startDelayMs, this, &WindowWarmUp::start);
    }
    return false;
}

void WindowWarmUp::start() {
    std::deque<PageSteps::Step> steps{
        [this] {
            about_ = std::make_unique<AboutWindow>(&owner_);
            steps_.runNext(drawingOf(about_.get()));
        },
        [this] { about_.reset(); },
    };
    // The journal's window, empty, made as its first opening makes it; then its rows added
    // one a step.
    journalModel_ = std::make_unique<JournalModel>();
    journal_.reset(JournalWindow::inSteps(*journalModel_, format_, &owner_, steps));
    for (const JournalRow& row : sampleRows(format_))
        steps.push_back([this, row] { journalModel_->append(row); });
    steps.push_back([this] {
        // As the journal is placed at its first opening.
        journal_->adjustSize();
        steps_.runNext(drawingOf(journal_.get()));
    });
    steps.push_back([this] {
        journal_.reset();
        journalModel_.reset();
    });
    steps_.run(std::move(steps));
}

// The window's items, each drawn in a step of its own.
std::deque<PageSteps::Step> WindowWarmUp::drawingOf(QWidget* window) const {
    // Drawn as a hidden part of the active main window, its items take the active window's
    // state and colours, as they are drawn once the user opens the window: the style keeps
    // the pictures of each state apart.
    window->setWindowFlags(Qt::Widget);
    const qreal ratio = owner_.devicePixelRatioF();
    std::deque<PageSteps::Step> steps;
    for (QWidget* item : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        steps.push_back([item, ratio] { drawIntoImage(item, ratio); });
    return steps;
}

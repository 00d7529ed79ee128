/*
 * Draws a scene and turns mouse and keyboard input into edits of its own copy of it. Every
 * position passes through the target rectangle that `fit` computes: a picture goes from units to
 * pixels to the view, a file's curve straight from units to the view. Presses choose what is
 * dragged, moves change it, and the release restores the order of the extremes. Each change is
 * announced by `edited`, after which the listener reads the scene back. Code that converts units
 * must first check `hasUnits`, since a picture without a scale has none.
 */
#include "OscillogramView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How near the pointer must be to take a marker or the zero line, in the view's pixels.
constexpr double grabDistance = 7.0;
// Smaller than the grab distance, so a press slightly outside the circle still takes the marker.
constexpr double markerRadius = 5.0;
// Around a file's curve, in the view's pixels.
constexpr double plotMargin = 12.0;

const QColor graticuleColour(0, 200, 255, 150);
const QColor traceColour(255, 150, 0, 210);
const QColor zeroColour(90, 170, 255);
const QColor maximumColour(235, 45, 45);
const QColor minimumColour(60, 120, 255);
const QColor selectionColour(255, 230, 0);
const QColor scalePointColour(255, 60, 255);

// `length` is the squared length, so `t` is the share of the way along the segment, clamped to its
// ends. For a segment from (0, 0) to (10, 0) and the point (13, 4), t = 1.3 becomes 1 and the
// distance is 5. A segment of zero length is treated as the point `from`.
double distanceToSegment(QPointF point, QPointF from, QPointF to) {
    const QPointF along = to - from;
    const double length = QPointF::dotProduct(along, along);
    const double t = length > 0.0
                         ? std::clamp(QPointF::dotProduct(point - from, along) / length, 0.0, 1.0)
                         : 0.0;
    const QPointF nearest = from + t * along;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

} // namespace

OscillogramView::OscillogramView(QWidget* parent) : QWidget(parent) {
    setObjectName("видОсциллограммы");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The selection and the drag refer to an index in the old extremes, so both are dropped. The
// picking mode is left alone, because the window replaces the scene between the two scale points.
void OscillogramView::setScene(OscillogramScene scene) {
    scene_ = std::move(scene);
    selected_ = -1;
    drag_ = Drag::None;
    scaled_ = QImage();
    fit();
    update();
}

void OscillogramView::setPickingScale(bool picking) {
    pickingScale_ = picking;
    setCursor(picking ? Qt::CrossCursor : Qt::ArrowCursor);
}

// A file's plot always has units; a picture has them once its map is set.
bool OscillogramView::hasUnits() const {
    return scene_.picture.isNull() || scene_.map.has_value();
}

// The rectangle has the lowest value as its `top`, and the conversions below turn it over. Values
// from −2 to 3 give a height of 5, so it starts at −2.4 and is 5.8 high, ending at 3.4. An empty
// trace, or one with no width or height, gets a size of 1 so that the conversions never divide by
// zero.
QRectF OscillogramView::unitBounds() const {
    const std::vector<TraceSample>& samples = scene_.trace.samples;
    if (samples.empty())
        return {0.0, 0.0, 1.0, 1.0};
    double low = samples.front().lower;
    double high = samples.front().upper;
    for (const TraceSample& sample : samples) {
        low = std::min({low, sample.lower, sample.y});
        high = std::max({high, sample.upper, sample.y});
    }
    if (scene_.zeroLine) {
        low = std::min(low, *scene_.zeroLine);
        high = std::max(high, *scene_.zeroLine);
    }
    const double left = samples.front().x;
    const double width = samples.back().x > left ? samples.back().x - left : 1.0;
    const double height = high > low ? high - low : 1.0;
    // Room above and below for the markers and the dragged zero line.
    return {left, low - 0.08 * height, width, 1.16 * height};
}

// One factor serves both axes because `fit` keeps the aspect ratio. A picture 800 pixels wide
// drawn 400 wide from x = 12 puts its pixel 200 at 12 + 200 · 0.5 = 112.
QPointF OscillogramView::pictureToView(PlanePoint pixel) const {
    const double scale = target_.width() / std::max(1, scene_.picture.width());
    return {target_.left() + pixel.x * scale, target_.top() + pixel.y * scale};
}

PlanePoint OscillogramView::viewToPicture(QPointF view) const {
    const double scale = target_.width() / std::max(1, scene_.picture.width());
    return {(view.x() - target_.left()) / scale, (view.y() - target_.top()) / scale};
}

// Without a map the result is the view's origin, which is no real position; callers check
// `hasUnits` before using it.
QPointF OscillogramView::toView(PlanePoint units) const {
    if (!scene_.picture.isNull())
        return scene_.map ? pictureToView(scene_.map->toPixel(units)) : QPointF();
    // A file's plot: the trace's x across, its values up.
    const QRectF bounds = unitBounds();
    return {target_.left() + (units.x - bounds.left()) / bounds.width() * target_.width(),
            target_.bottom() - (units.y - bounds.top()) / bounds.height() * target_.height()};
}

// The inverse of `toView`; change the two together, or a dragged marker will no longer follow the
// pointer.
PlanePoint OscillogramView::toUnits(QPointF view) const {
    if (!scene_.picture.isNull())
        return scene_.map ? scene_.map->toGraticule(viewToPicture(view)) : PlanePoint{};
    const QRectF bounds = unitBounds();
    return {bounds.left() + (view.x() - target_.left()) / target_.width() * bounds.width(),
            bounds.top() + (target_.bottom() - view.y()) / target_.height() * bounds.height()};
}

// Has to run after any change of the scene or of the widget's size, since all conversions read
// `target_`. The smoothly scaled picture is kept so that the repaints during a drag do not scale
// it again.
void OscillogramView::fit() {
    const QRectF area = QRectF(rect()).adjusted(plotMargin, plotMargin, -plotMargin, -plotMargin);
    if (scene_.picture.isNull() || area.isEmpty()) {
        target_ = area;
        return;
    }
    const QSizeF size = QSizeF(scene_.picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
    target_ = QRectF(QPointF(area.left() + (area.width() - size.width()) / 2.0,
                             area.top() + (area.height() - size.height()) / 2.0),
                     size);
    scaled_ = scene_.picture.scaled(size.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void OscillogramView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void OscillogramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 40, 40));
    painter.setRenderHint(QPainter::Antialiasing);
    if (!scene_.picture.isNull())
        painter.drawImage(target_.topLeft(), scaled_);
    else if (!scene_.trace.samples.empty())
        painter.fillRect(target_, Qt::black);

    if (const std::optional<Graticule>& graticule = scene_.graticule) {
        painter.setPen(QPen(graticuleColour, 1.0, Qt::DashLine));
        for (int column = 0; column <= graticule->columns; ++column)
            painter.drawLine(toView({double(column), 0.0}),
                             toView({double(column), double(graticule->rows)}));
        for (int row = 0; row <= graticule->rows; ++row)
            painter.drawLine(toView({0.0, double(row)}),
                             toView({double(graticule->columns), double(row)}));
    }

    // The curve goes under the zero line and the markers, so that what can be dragged stays
    // visible.
    if (hasUnits() && !scene_.trace.samples.empty()) {
        QPainterPath path;
        const std::vector<TraceSample>& samples = scene_.trace.samples;
        path.moveTo(toView({samples.front().x, samples.front().y}));
        for (const TraceSample& sample : samples)
            path.lineTo(toView({sample.x, sample.y}));
        painter.setPen(QPen(traceColour, 1.5));
        painter.drawPath(path);

        if (scene_.zeroLine) {
            painter.setPen(QPen(zeroColour, 2.0, Qt::DashLine));
            painter.drawLine(toView({samples.front().x, *scene_.zeroLine}),
                             toView({samples.back().x, *scene_.zeroLine}));
        }
    }

    if (hasUnits())
        for (std::size_t i = 0; i < scene_.extremes.size(); ++i) {
            const Extreme& extreme = scene_.extremes[i];
            const QPointF at = toView({extreme.x, extreme.y});
            // The ring has a radius of 9 around the marker's 5, which leaves a gap between them.
            if (static_cast<int>(i) == selected_) {
                painter.setPen(QPen(selectionColour, 2.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(at, markerRadius + 4.0, markerRadius + 4.0);
            }
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(extreme.maximum ? maximumColour : minimumColour);
            painter.drawEllipse(at, markerRadius, markerRadius);
        }

    // These points are in pixels, so they can be drawn before the picture has any scale.
    painter.setPen(QPen(scalePointColour, 2.0));
    for (const PlanePoint& point : scene_.scalePoints) {
        const QPointF at = pictureToView(point);
        painter.drawLine(at - QPointF(8, 0), at + QPointF(8, 0));
        painter.drawLine(at - QPointF(0, 8), at + QPointF(0, 8));
    }
}

// Gives −1 when no marker is within reach. At equal distances the later one wins, which is also
// the one painted on top.
int OscillogramView::markerAt(QPointF view) const {
    int nearest = -1;
    double best = grabDistance;
    for (std::size_t i = 0; i < scene_.extremes.size(); ++i) {
        const QPointF at = toView({scene_.extremes[i].x, scene_.extremes[i].y});
        const double distance = std::hypot(at.x() - view.x(), at.y() - view.y());
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// The line can be taken only along the trace it is drawn over, not across the whole view.
bool OscillogramView::nearZeroLine(QPointF view) const {
    if (!scene_.zeroLine || scene_.trace.samples.empty())
        return false;
    const QPointF from = toView({scene_.trace.samples.front().x, *scene_.zeroLine});
    const QPointF to = toView({scene_.trace.samples.back().x, *scene_.zeroLine});
    return distanceToSegment(view, from, to) <= grabDistance;
}

// Maxima at 1, 3 and 5.2 give (5.2 − 1) / 2 = 2.1. With a single maximum, neighbouring extremes
// count as half a period apart: extremes at 1 and 2 give 2 · 1 / 1 = 2. The first and last
// elements are taken as the ends, so the extremes must be in increasing x.
double OscillogramView::snapPeriod() const {
    std::vector<double> maxima;
    for (const Extreme& extreme : scene_.extremes)
        if (extreme.maximum)
            maxima.push_back(extreme.x);
    if (maxima.size() >= 2)
        return (maxima.back() - maxima.front()) / double(maxima.size() - 1);
    if (scene_.extremes.size() >= 2)
        return 2.0 * (scene_.extremes.back().x - scene_.extremes.front().x) /
               double(scene_.extremes.size() - 1);
    const std::vector<TraceSample>& samples = scene_.trace.samples;
    return samples.empty() ? 1.0 : (samples.back().x - samples.front().x) / 4.0;
}

// Sorting moves the elements while `selected_` is an index, so the selected marker is remembered
// by value and looked up again afterwards.
void OscillogramView::sortExtremes() {
    const bool chosen = selected_ >= 0 && std::size_t(selected_) < scene_.extremes.size();
    const Extreme marker = chosen ? scene_.extremes[std::size_t(selected_)] : Extreme{};
    std::stable_sort(scene_.extremes.begin(), scene_.extremes.end(),
                     [](const Extreme& a, const Extreme& b) { return a.x < b.x; });
    if (chosen)
        selected_ =
            static_cast<int>(std::find(scene_.extremes.begin(), scene_.extremes.end(), marker) -
                             scene_.extremes.begin());
}

// Needs a valid `selected_`. The vector is not sorted here: the index has to keep pointing at the
// dragged marker until the release, even when it passes a neighbour. When the pointer moves
// without reaching another extreme, nothing changes and no signal is sent.
void OscillogramView::moveMarker(QPointF view) {
    Extreme& marker = scene_.extremes[std::size_t(selected_)];
    const std::optional<Extreme> snapped =
        extremeNear(scene_.trace, toUnits(view).x, marker.maximum, dragPeriod_);
    if (!snapped || *snapped == marker)
        return;
    // Not dropped onto another marker: two markers on one extreme measure nothing.
    for (const Extreme& other : scene_.extremes)
        if (&other != &marker && other == *snapped)
            return;
    marker = *snapped;
    update();
    emit edited();
}

bool OscillogramView::addMarker(QPointF view, bool maximum) {
    if (!hasUnits())
        return false;
    const double period = snapPeriod();
    const std::optional<Extreme> found =
        extremeNear(scene_.trace, toUnits(view).x, maximum, period);
    if (!found) {
        emit refused(maximum ? "Здесь на кривой нет максимума." : "Здесь на кривой нет минимума.");
        return false;
    }
    // Only markers of the same kind compete. With a period of 2, a maximum found at 3.1 counts as
    // the one marked at 3.0, since 0.1 is below 0.2, while one at 3.3 is new.
    for (const Extreme& other : scene_.extremes)
        if (other.maximum == found->maximum && std::fabs(other.x - found->x) < 0.1 * period) {
            emit refused(maximum ? "Этот максимум уже отмечен." : "Этот минимум уже отмечен.");
            return false;
        }
    scene_.extremes.push_back(*found);
    // The new marker is selected while it is still the last element, so that `sortExtremes`
    // carries the selection to its final place.
    selected_ = static_cast<int>(scene_.extremes.size() - 1);
    sortExtremes();
    update();
    emit edited();
    return true;
}

void OscillogramView::deleteSelected() {
    if (selected_ < 0 || std::size_t(selected_) >= scene_.extremes.size())
        return;
    // Removal keeps the remaining extremes in order, so no sort is needed; the index would now
    // name a neighbour and is cleared.
    scene_.extremes.erase(scene_.extremes.begin() + selected_);
    selected_ = -1;
    update();
    emit edited();
}

void OscillogramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    // Comes before the check for units, because a picture whose scale is being picked usually has
    // none yet.
    if (pickingScale_ && !scene_.picture.isNull()) {
        emit scalePointPicked(viewToPicture(at));
        return;
    }
    if (!hasUnits())
        return;
    // Markers are tried before the zero line, so one lying on the line can still be taken. A press
    // on neither clears the selection.
    if (const int marker = markerAt(at); marker >= 0) {
        selected_ = marker;
        drag_ = Drag::Marker;
        // Kept through the drag, which itself changes the maxima it is taken from.
        dragPeriod_ = snapPeriod();
    } else if (nearZeroLine(at)) {
        drag_ = Drag::ZeroLine;
    } else {
        selected_ = -1;
    }
    update();
}

// Mouse tracking is on, so this also runs with no button down; then it only changes the cursor to
// show what a press would take. While a scale is being picked, the cross set by `setPickingScale`
// stays.
void OscillogramView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    switch (drag_) {
    case Drag::Marker:
        moveMarker(at);
        return;
    case Drag::ZeroLine:
        scene_.zeroLine = toUnits(at).y;
        update();
        emit edited();
        return;
    case Drag::None:
        break;
    }
    if (pickingScale_)
        return;
    setCursor(!hasUnits()         ? Qt::ArrowCursor
              : markerAt(at) >= 0 ? Qt::SizeHorCursor
              : nearZeroLine(at)  ? Qt::SizeVerCursor
                                  : Qt::ArrowCursor);
}

void OscillogramView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && drag_ != Drag::None) {
        // The drag ends before the sort, since a marker may have been pulled past its neighbours
        // and the order was left alone until now.
        drag_ = Drag::None;
        sortExtremes();
        update();
    }
}

// The base class would treat the second click as another press; this override does not call it, so
// a double click starts no second drag.
void OscillogramView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pickingScale_ || !hasUnits())
        return;
    const PlanePoint at = toUnits(event->position());
    // Above the zero line the trace's extreme is a maximum, below it a minimum.
    addMarker(event->position(), !scene_.zeroLine || at.y >= *scene_.zeroLine);
}

void OscillogramView::keyPressEvent(QKeyEvent* event) {
    // With nothing selected the key goes on to the base class, which leaves it for the parent
    // widget.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && selected_ >= 0) {
        deleteSelected();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OscillogramView::contextMenuEvent(QContextMenuEvent* event) {
    if (!hasUnits() || pickingScale_)
        return;
    // The position is copied into the actions, so a marker is added where the menu was opened and
    // not where the pointer is when an item is chosen.
    const QPointF at = event->pos();
    const int marker = markerAt(at);
    if (marker >= 0) {
        selected_ = marker;
        update();
    }
    QMenu menu(this);
    menu.setObjectName("менюОсциллограммы");
    menu.addAction("Добавить максимум здесь", this, [this, at] { addMarker(at, true); });
    menu.addAction("Добавить минимум здесь", this, [this, at] { addMarker(at, false); });
    QAction* remove = menu.addAction("Удалить метку", this, &OscillogramView::deleteSelected);
    remove->setShortcut(QKeySequence::Delete);
    // Looks at the marker under the pointer, not at the selection: a right click on empty space
    // keeps an earlier selection but does not offer to delete it.
    remove->setEnabled(marker >= 0);
    menu.exec(event->globalPos());
}

QSize OscillogramView::sizeHint() const {
    return {720, 500};
}

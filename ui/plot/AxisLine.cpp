#include "AxisLine.h"

#include "Twips.h"

#include <QPainter>

namespace {

bool isHorizontal(QPoint from, QPoint to) {
    return from.y() == to.y();
}

} // namespace

AxisLine::AxisLine(QPoint from, QPoint to, QWidget* surface)
    : QWidget(surface), from_(from), to_(to) {
    // One logical pixel more on each side across the line than it needs at 100 %: the
    // device pixels of a dot may reach into them, and the widget clips what it paints.
    const QRect line = QRect(twips::toPixels(from), twips::toPixels(to)).normalized();
    setGeometry(isHorizontal(from, to) ? line.adjusted(0, -1, 0, 1) : line.adjusted(-1, 0, 1, 0));
}

void AxisLine::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    const int size = twips::dotSize(ratio);
    const bool horizontal = isHorizontal(from_, to_);
    // Across the line, the device pixels of a dot on it, from the surface's edge.
    const double start = twips::dotStart(horizontal ? from_.y() : from_.x(), ratio, size) / ratio -
                         (horizontal ? y() : x());
    const double thickness = size / ratio;
    const QRectF strip =
        horizontal ? QRectF(0, start, width(), thickness) : QRectF(start, 0, thickness, height());
    QPainter painter(this);
    painter.fillRect(strip, palette().color(QPalette::WindowText));
}

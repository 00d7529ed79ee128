#include "PlotSurface.h"

#include "Twips.h"

#include <QPainter>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <chrono>

namespace {

// One refresh of the screen showing the widget; 60 Hz where the screen reports no rate.
std::chrono::milliseconds refreshPeriod(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    const qreal rate = screen ? screen->refreshRate() : 0.0;
    return std::chrono::milliseconds(qRound(1000.0 / (rate > 0.0 ? rate : 60.0)));
}

// The device pixels of an area of `size` logical pixels, the last partly covered one
// included.
QSize deviceSize(QSize size, double ratio) {
    return {qCeil(size.width() * ratio), qCeil(size.height() * ratio)};
}

// The logical pixels that cover a rectangle of device pixels.
QRect logicalCover(const QRect& device, double ratio) {
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio)
        .toAlignedRect();
}

} // namespace

PlotSurface::PlotSurface(QSize size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    refresh_.setSingleShot(true);
    connect(&refresh_, &QTimer::timeout, this, &PlotSurface::repaintDrawn);
}

void PlotSurface::drawPoint(const PlotPoint& point) {
    // Range-checked as doubles: converting an out-of-range float to int is undefined.
    const double x = twips::pixelsFromEdge(point.x);
    const double y = twips::pixelsFromEdge(point.y);
    if (!(x >= 0 && x < width() && y >= 0 && y < height()))
        return;
    // A new layer takes the screen's ratio; an existing one keeps its own.
    const double ratio = points_.isNull() ? devicePixelRatioF() : points_.devicePixelRatio();
    if (points_.isNull()) {
        points_ = QImage(deviceSize(size(), ratio), QImage::Format_ARGB32_Premultiplied);
        points_.setDevicePixelRatio(ratio);
        points_.fill(Qt::transparent);
    }
    // The dot holds the device pixel the point falls in, inside the layer: in range.
    const int size = twips::dotSize(ratio);
    const QRect dot = QRect(static_cast<int>(twips::dotStart(point.x, ratio, size)),
                            static_cast<int>(twips::dotStart(point.y, ratio, size)), size, size) &
                      points_.rect();
    const QRgb colour = qRgb(point.colour.red, point.colour.green, point.colour.blue);
    for (int row = dot.top(); row <= dot.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(points_.scanLine(row));
        std::fill(line + dot.left(), line + dot.right() + 1, colour);
    }
    drawn_ |= logicalCover(dot, ratio);
    if (!refresh_.isActive())
        refresh_.start(refreshPeriod(*this));
}

void PlotSurface::clear() {
    points_ = QImage();
    drawn_ = QRect();
    refresh_.stop();
    update();
}

void PlotSurface::repaintDrawn() {
    update(drawn_);
    drawn_ = QRect();
}

void PlotSurface::paintEvent(QPaintEvent*) {
    if (points_.isNull())
        return;
    // The painter keeps to the region being repainted; the layer's ratio maps its device
    // pixels one to one onto the screen's, or scales them if the screen's ratio has
    // changed since it was created.
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), points_);
}

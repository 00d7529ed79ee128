#include "PlotSurface.h"

#include "Twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <chrono>

namespace {

// One refresh of the screen showing the widget; 60 Hz where the screen reports no rate.
std::chrono::milliseconds refreshPeriod(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    const qreal rate = screen ? screen->refreshRate() : 0.0;
    return std::chrono::milliseconds(qRound(1000.0 / (rate > 0.0 ? rate : 60.0)));
}

} // namespace

PlotSurface::PlotSurface(QSize size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    refresh_.setSingleShot(true);
    connect(&refresh_, &QTimer::timeout, this, &PlotSurface::repaintDrawn);
}

void PlotSurface::drawPoint(const PlotPoint& point) {
    // Range-checked as doubles: converting an out-of-range float to int is undefined.
    const double x = twips::nearestPixel(point.x);
    const double y = twips::nearestPixel(point.y);
    if (!(x >= 0 && x < width() && y >= 0 && y < height()))
        return;
    if (points_.isNull()) {
        points_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        points_.fill(Qt::transparent);
    }
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    points_.setPixel(column, row, qRgb(point.colour.red, point.colour.green, point.colour.blue));
    drawn_ |= QRect(column, row, 1, 1);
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

void PlotSurface::paintEvent(QPaintEvent* event) {
    if (points_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), points_, event->rect());
}

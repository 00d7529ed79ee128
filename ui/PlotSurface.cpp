#include "PlotSurface.h"

#include "Twips.h"

#include <QPaintEvent>
#include <QPainter>

PlotSurface::PlotSurface(QSize size, QWidget* parent)
    : QWidget(parent), points_(size, QImage::Format_ARGB32_Premultiplied) {
    points_.fill(Qt::transparent);
    setFixedSize(size);
}

void PlotSurface::drawPoint(const PlotPoint& point) {
    // Range-checked as doubles: converting an out-of-range float to int is undefined.
    const double x = twips::nearestPixel(point.x);
    const double y = twips::nearestPixel(point.y);
    if (!(x >= 0 && x < points_.width() && y >= 0 && y < points_.height()))
        return;
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    points_.setPixel(column, row, qRgb(point.colour.red, point.colour.green, point.colour.blue));
    update(column, row, 1, 1);
}

void PlotSurface::clear() {
    points_.fill(Qt::transparent);
    update();
}

void PlotSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), points_, event->rect());
}

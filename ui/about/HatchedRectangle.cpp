#include "HatchedRectangle.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// The hatching repeats every 8 pixels: one pixel on each line running down to the right.
constexpr int hatchPeriod = 8;

// One period of the hatching, drawn in blocks of device pixels so that a high-density
// screen shows the same line spacing and weight as a plain one.
QPixmap hatchTile(const QColor& colour, qreal devicePixelRatio) {
    const int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
    QImage tile(hatchPeriod * scale, hatchPeriod * scale, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int i = 0; i < hatchPeriod; ++i)
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                tile.setPixelColor(i * scale + dx, i * scale + dy, colour);
    tile.setDevicePixelRatio(scale);
    return QPixmap::fromImage(tile);
}

} // namespace

HatchedRectangle::HatchedRectangle(QColor colour, QWidget* parent)
    : QWidget(parent), colour(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HatchedRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), hatchTile(colour, devicePixelRatioF()));
    // The border as four one-pixel strips, whole pixels at any device pixel ratio.
    const QRect r = rect();
    painter.fillRect(r.left(), r.top(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.top(), 1, r.height(), colour);
    painter.fillRect(r.right(), r.top(), 1, r.height(), colour);
}

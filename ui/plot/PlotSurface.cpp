#include "PlotSurface.h"

#include "Twips.h"

#include <QPainter>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

// One refresh of the screen showing the widget; 60 Hz where the screen reports no rate.
std::chrono::milliseconds refreshPeriod(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    const qreal rate = screen ? screen->refreshRate() : 0.0;
    return std::chrono::milliseconds(qRound(1000.0 / (rate > 0.0 ? rate : 60.0)));
}

// A transparent layer of the device pixels of an area of `size` logical pixels, the last
// partly covered one included; a null image if the memory is not there. Most of what
// drawing the points costs is the page fault wherever fresh memory is first written, so
// the layer is small and is never filled: a pixel is one byte indexing the layer's
// colours, zero for transparent (at 200 % no more memory than four bytes a pixel take at
// 100 %), and calloc gets a block this large zeroed from the system page by page as it is
// first written, so a plot pays only for the part of the layer its points reach.
QImage transparentLayer(QSize size, double ratio) {
    const int width = qCeil(size.width() * ratio);
    const int height = qCeil(size.height() * ratio);
    // Lines of whole 32-bit words, as QImage wants them.
    const qsizetype bytesPerLine = (qsizetype(width) + 3) / 4 * 4;
    void* pixels = std::calloc(static_cast<std::size_t>(bytesPerLine) * height, 1);
    if (!pixels)
        return {};
    QImage layer(
        static_cast<uchar*>(pixels), width, height, bytesPerLine, QImage::Format_Indexed8,
        [](void* block) { std::free(block); }, pixels);
    layer.setColorTable({qRgba(0, 0, 0, 0)});
    layer.setDevicePixelRatio(ratio);
    return layer;
}

// The index of a colour in the layer's colours, added when first drawn; -1 when the layer
// holds as many colours as a byte can tell (the plot draws two).
int colourIndex(QImage& layer, QRgb colour) {
    const int count = layer.colorCount();
    for (int index = 1; index < count; ++index)
        if (layer.color(index) == colour)
            return index;
    if (count > 255)
        return -1;
    layer.setColor(count, colour);
    return count;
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
    if (points_.isNull())
        points_ = transparentLayer(size(), ratio);
    if (points_.isNull())
        return;
    // The dot holds the device pixel the point falls in, inside the layer: in range.
    const int size = twips::dotSize(ratio);
    const QRect dot = QRect(static_cast<int>(twips::dotStart(point.x, ratio, size)),
                            static_cast<int>(twips::dotStart(point.y, ratio, size)), size, size) &
                      points_.rect();
    const int colour =
        colourIndex(points_, qRgb(point.colour.red, point.colour.green, point.colour.blue));
    if (colour < 0)
        return;
    for (int row = dot.top(); row <= dot.bottom(); ++row) {
        uchar* line = points_.scanLine(row);
        std::fill(line + dot.left(), line + dot.right() + 1, static_cast<uchar>(colour));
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

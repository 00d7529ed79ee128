#include "WindowIconEngine.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

constexpr std::array renderedSizes{16, 32, 64, 128, 256};

bool isRendered(const QSize& size) {
    return size.width() == size.height() && std::find(renderedSizes.begin(), renderedSizes.end(),
                                                      size.width()) != renderedSizes.end();
}

} // namespace

void WindowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    // As the SVG engine paints: a pixmap of the device's pixels, scaled into the rectangle.
    QSize size = rect.size();
    if (painter->device())
        size *= painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QSize WindowIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return pixmap(size, mode, state).size();
}

QPixmap WindowIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (mode == QIcon::Normal && state == QIcon::Off && isRendered(size))
        return QPixmap(QStringLiteral(":/window-icon-%1.png").arg(size.width()));
    // The size is in device pixels already: the drawing is asked at a ratio of 1.
    return drawing().pixmap(size, 1.0, mode, state);
}

QIconEngine* WindowIconEngine::clone() const {
    return new WindowIconEngine;
}

QIcon& WindowIconEngine::drawing() {
    if (!drawing_)
        drawing_.emplace(QStringLiteral(":/icon.svg"));
    return *drawing_;
}

QIcon windowIcon() {
    return QIcon(new WindowIconEngine);
}

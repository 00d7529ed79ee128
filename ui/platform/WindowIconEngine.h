#pragma once

#include <QIcon>
#include <QIconEngine>

#include <optional>

// The program's icon, resources/icon.svg, as its windows get it. The sizes a window asks
// for at start, 16, 32, 64 and 128 pixels and their doubles at 200 %, come from pictures
// rendered from the SVG beforehand (resources/window-icon-<size>.png), pixel for pixel what
// Qt's SVG icon engine draws; every other size, mode and state is drawn from the SVG
// itself. So the icon looks as the SVG's on every platform, while a start needs neither
// the SVG icon engine nor its renderings.
class WindowIconEngine : public QIconEngine {
public:
    WindowIconEngine() = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QIcon& drawing();

    std::optional<QIcon> drawing_; // made at the first size without a rendering
};

// The program's window icon.
QIcon windowIcon();

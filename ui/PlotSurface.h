#pragma once

#include "OscillationSampler.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

// The client area of the main window, where the curves are drawn point by point. The
// points live on an image layer of their own, painted under the controls, so that they
// survive repaints and clearing them leaves the controls alone.
//
// A point goes into the image at once, but the screen is repainted at most once per
// refresh of the display: a Plot draws far faster than any screen shows, and a repaint
// per sample would cost many times the sample itself.
class PlotSurface : public QWidget {
    Q_OBJECT

public:
    explicit PlotSurface(QSize size, QWidget* parent = nullptr);

    // Sets the pixel nearest to the point's twip position; a point outside the area is
    // not shown. It reaches the screen with the next refresh.
    void drawPoint(const PlotPoint& point);
    // Erases every point, showing the window background again.
    void clear();

    // The drawn points on a transparent ground, one pixel per logical pixel; a null image
    // while nothing has been drawn.
    const QImage& points() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintDrawn();

    // Created with the first point: a window that has not plotted yet does without the
    // megabyte it takes.
    QImage points_;
    // What was drawn since the last repaint, and the timer of the next one.
    QRect drawn_;
    QTimer refresh_;
};

#pragma once

#include "OscillationSampler.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

// The client area of the main window, where the curves are drawn point by point. The
// points live on an image layer of their own, painted under the controls, so that they
// survive repaints and clearing them leaves the controls alone. The layer has the
// screen's device pixels, so that on a high-density screen the curve is as sharp as the
// text.
//
// A point goes into the image at once, but the screen is repainted at most once per
// refresh of the display: a Plot draws far faster than any screen shows, and a repaint
// per sample would cost many times the sample itself.
class PlotSurface : public QWidget {
    Q_OBJECT

public:
    explicit PlotSurface(QSize size, QWidget* parent = nullptr);

    // Sets the dot of one logical pixel around the point's twip position, in whole device
    // pixels, over what is there; a point outside the area is not shown. It reaches the
    // screen with the next refresh.
    void drawPoint(const PlotPoint& point);
    // Erases every point, showing the window background again.
    void clear();

    // The drawn points on a transparent ground, one byte a pixel indexing the image's
    // colours, at the device pixel ratio the layer was created with (its
    // devicePixelRatio()); a null image while nothing has been drawn.
    const QImage& points() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintDrawn();

    // Created with the first point, at the ratio of the screen then: a window that has not
    // plotted yet does without the quarter megabyte (one at 200 %) it takes. When the
    // window moves to a screen of another ratio, the layer keeps its own until the next
    // Clear: what is drawn stays as it was, later points join it at the same resolution,
    // and the painter scales it to the screen.
    QImage points_;
    // What was drawn since the last repaint, in logical pixels, and the timer of the next
    // repaint.
    QRect drawn_;
    QTimer refresh_;
};

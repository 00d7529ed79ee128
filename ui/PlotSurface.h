#pragma once

#include "OscillationSampler.h"

#include <QImage>
#include <QWidget>

// The client area of the main window, where the curves are drawn point by point. The
// points live on an image layer of their own, painted under the controls, so that they
// survive repaints and clearing them leaves the controls alone.
class PlotSurface : public QWidget {
    Q_OBJECT

public:
    explicit PlotSurface(QSize size, QWidget* parent = nullptr);

    // Sets the pixel nearest to the point's twip position; a point outside the area is
    // not shown.
    void drawPoint(const PlotPoint& point);
    // Erases every point, showing the window background again.
    void clear();

    // The drawn points on a transparent ground, one pixel per logical pixel.
    const QImage& points() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage points_;
};

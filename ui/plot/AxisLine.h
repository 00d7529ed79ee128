#pragma once

#include <QPoint>
#include <QWidget>

// An axis of the plot: a line along a row or a column of twips on the plot surface, one
// logical pixel heavy in whole device pixels, placed as the points of that row or column
// are (twips::dotStart), so that at every ratio it shows as heavy as at 100 % and runs
// under the points that lie on it. A frame line of one pixel would be drawn thinner on a
// denser screen, or at some ratios fall between the device pixels of its widget and not
// be drawn at all.
class AxisLine : public QWidget {
    Q_OBJECT

public:
    // From and to in twips on the surface, the same row or the same column.
    AxisLine(QPoint from, QPoint to, QWidget* surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
};

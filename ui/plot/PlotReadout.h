#pragma once

#include "NumberFormat.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

class QLabel;
class QWidget;

// The read-out of the plot: while the pointer is over the region of the axes, a tooltip
// next to it shows the t and q of that point in the plot's own scale, as on an
// oscilloscope's graticule. It follows the pointer and goes when the pointer leaves the
// region, a button is pressed or the window loses the activation. Running plots handle
// the pointer's moves at their yields, so it works while they draw; it changes no field
// and no point.
//
// The tooltip is a label of its own rather than QToolTip, whose shared tip hides itself
// on events anywhere in the program (any focus change or closed window) and after a
// timeout: the read-out stays exactly as long as the pointer rests over the plot.
class PlotReadout : public QObject {
    Q_OBJECT

public:
    // `client` is the plot surface with the axes and their labels as its children.
    PlotReadout(QWidget& client, NumberFormat format);

    // The tooltip's object name, a child of the client.
    static constexpr const char* tipName = "показания";

    // The read-out of a pixel of the client area, e.g. "t = 1,23   q = −0,456": each value
    // rounded to three significant digits, finer than one pixel over the whole region,
    // with a true minus sign.
    static QString text(QPoint pixel, const NumberFormat& format);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(QPoint pixel, QPoint globalPosition);
    void hide();

    QWidget& client_;
    NumberFormat format_;
    QRect region_;
    // The axes, their labels and arrowheads over the region: the pointer moves on them too.
    QList<QWidget*> decoration_;
    QLabel* tip_;
};

#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Where the plot lies on the main window's client area, in logical pixels.
namespace plotArea {

// The region of the axes: from the q axis to the end of the t axis, the full height of
// the q axis. The read-out and the plot's context menu work here.
QRect axesRegion();

// What a copy of the plot shows: the axes with their labels and arrowheads, as the
// client's controls of those names stand now (labels size themselves to their captions).
QRect pictureRegion(const QWidget& client);

// The decoration of the plot area found on the client: the axis lines, their labels and
// the arrowheads.
QList<QWidget*> decoration(const QWidget& client);

} // namespace plotArea

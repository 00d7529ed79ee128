#pragma once

#include <QImage>

class QWidget;

// The plot as it stands, for the clipboard: the axes with their labels and arrowheads and
// every drawn point, on the window's background, rendered afresh from the client's
// controls at the device pixel ratio of its screen.
QImage plotPicture(QWidget& client);

// Puts the plot's picture on the clipboard.
void copyPlotPicture(QWidget& client);

#include "PlotPicture.h"

#include "PlotArea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

QImage plotPicture(QWidget& client) {
    // A grab paints the window background and the child controls with the points, so the
    // picture follows however the client draws them.
    return client.grab(plotArea::pictureRegion(client)).toImage();
}

void copyPlotPicture(QWidget& client) {
    QGuiApplication::clipboard()->setImage(plotPicture(client));
}

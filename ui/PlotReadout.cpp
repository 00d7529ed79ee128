#include "PlotReadout.h"

#include "NumberText.h"
#include "OscillationSampler.h"
#include "PlotArea.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include <charconv>
#include <cmath>

namespace {

// A tooltip otherwise expires after some seconds; the read-out stays while the pointer
// rests, and an hour is longer than any rest.
constexpr int restingTime = 60 * 60 * 1000;

// A value in the plot's units, rounded to three significant digits. One pixel is 0,015
// units, so below 1 the value of a pixel is exact and above it the step of 0,01 still
// tells neighbouring pixels apart. The round trip through the shortest decimal text
// leaves no binary noise for formatNumber to write out.
QString coordinate(int twipsFromOrigin, const NumberFormat& format) {
    const double value = twipsFromOrigin / geometry::scale;
    char digits[32];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 3);
    double rounded = 0.0;
    std::from_chars(digits, written.ptr, rounded);
    QString text = QString::fromStdString(formatNumber(rounded, format));
    if (text.startsWith('-'))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

} // namespace

PlotReadout::PlotReadout(QWidget& client, NumberFormat format)
    : QObject(&client), client_(client), format_(std::move(format)),
      region_(plotArea::axesRegion()) {
    client_.setMouseTracking(true);
    client_.installEventFilter(this);
    // Over the axes, their labels and arrowheads the read-out goes on; every other control
    // hides it when entered.
    const QList<QWidget*> decoration = plotArea::decoration(client_);
    for (QWidget* child : client_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (decoration.contains(child) && child->geometry().intersects(region_)) {
            child->setMouseTracking(true);
            decoration_ << child;
        }
        child->installEventFilter(this);
    }
}

QString PlotReadout::text(QPoint pixel, const NumberFormat& format) {
    // A point drawn at a twip position lands on the nearest pixel, so a pixel stands for
    // the position at its centre. q is measured the way the curve is drawn
    // (y = origin + scale * q), so that over a drawn point the read-out gives its q.
    const int x = pixel.x() * twips::perPixel - static_cast<int>(geometry::originX);
    const int y = pixel.y() * twips::perPixel - static_cast<int>(geometry::originY);
    return QString("t = %1   q = %2").arg(coordinate(x, format), coordinate(y, format));
}

bool PlotReadout::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    const bool overDecoration = decoration_.contains(widget);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (widget == &client_ || overDecoration) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const QPointF position = widget->mapTo(&client_, move->position());
            const QPoint pixel(static_cast<int>(std::floor(position.x())),
                               static_cast<int>(std::floor(position.y())));
            if (region_.contains(pixel))
                show(pixel, move->globalPosition().toPoint());
            else
                hide();
        }
        break;
    case QEvent::Enter:
        if (widget != &client_ && !overDecoration)
            hide();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (widget == &client_)
            hide();
        break;
    default:
        break;
    }
    return false;
}

void PlotReadout::show(QPoint pixel, QPoint globalPosition) {
    QToolTip::showText(globalPosition, text(pixel, format_), &client_, QRect(), restingTime);
    shown_ = true;
}

void PlotReadout::hide() {
    if (!shown_)
        return;
    QToolTip::hideText();
    shown_ = false;
}

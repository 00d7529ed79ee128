#include "PlotReadout.h"

#include "NumberText.h"
#include "OscillationSampler.h"
#include "PlotArea.h"
#include "Twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace {

// Where the tooltip goes from the pointer: below it and a little to the right, clear of
// the pointer's picture; where the screen ends, to its left or above it by the gap.
constexpr int tipGap = 2;
constexpr QPoint tipOffset(tipGap, 16);

QLabel* createTip(QWidget& client) {
    auto* tip = new QLabel(&client, Qt::ToolTip);
    tip->setObjectName(PlotReadout::tipName);
    tip->setPalette(QToolTip::palette());
    tip->setFont(QToolTip::font());
    tip->setForegroundRole(QPalette::ToolTipText);
    tip->setBackgroundRole(QPalette::ToolTipBase);
    tip->setAutoFillBackground(true);
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setMargin(1 + tip->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, tip));
    return tip;
}

// A value in the plot's units, rounded to three significant digits. One pixel is 0,015
// units, so below 1 the value of a pixel is exact and above it the step of 0,01 still
// tells neighbouring pixels apart.
QString coordinate(int twipsFromOrigin, const NumberFormat& format) {
    const double value = twipsFromOrigin / geometry::scale;
    QString text = QString::fromStdString(formatSignificant(value, 3, format));
    if (text.startsWith('-'))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

} // namespace

PlotReadout::PlotReadout(QWidget& client, NumberFormat format)
    : QObject(&client), client_(client), format_(std::move(format)),
      region_(plotArea::axesRegion()), tip_(createTip(client)) {
    client_.setMouseTracking(true);
    client_.installEventFilter(this);
    client_.window()->installEventFilter(this);
    // Over the axes, their labels and arrowheads the read-out goes on; every other control
    // hides it when entered.
    const QList<QWidget*> decoration = plotArea::decoration(client_);
    for (QWidget* child : client_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == tip_)
            continue;
        if (decoration.contains(child) && child->geometry().intersects(region_)) {
            child->setMouseTracking(true);
            decoration_ << child;
        }
        child->installEventFilter(this);
    }
}

QString PlotReadout::text(QPoint pixel, const NumberFormat& format) {
    // A point drawn at a twip position lands on the nearest pixel, so a pixel stands for
    // the position at its centre. q grows upwards, as the curve is drawn, so that over a
    // drawn point the read-out gives its q.
    const int t = pixel.x() * twips::perPixel - static_cast<int>(geometry::originX);
    const int q = static_cast<int>(geometry::originY) - pixel.y() * twips::perPixel;
    return QString("t = %1   q = %2").arg(coordinate(t, format), coordinate(q, format));
}

bool PlotReadout::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    const bool overDecoration = decoration_.contains(widget);
    if (widget == client_.window() && widget != &client_) {
        if (event->type() == QEvent::WindowDeactivate)
            hide();
        return false;
    }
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
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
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
    tip_->setText(text(pixel, format_));
    tip_->adjustSize();
    // Beside the pointer, turned to its other side where the screen ends.
    QPoint at = globalPosition + tipOffset;
    if (const QScreen* screen = client_.screen()) {
        const QRect room = screen->availableGeometry();
        if (at.x() + tip_->width() > room.right())
            at.setX(globalPosition.x() - tipGap - tip_->width());
        if (at.y() + tip_->height() > room.bottom())
            at.setY(globalPosition.y() - tipGap - tip_->height());
    }
    tip_->move(at);
    tip_->show();
}

void PlotReadout::hide() {
    tip_->hide();
}

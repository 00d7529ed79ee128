/*
 * Works out the plot's regions from the layout and the client's widgets. The axes' region comes
 * from the layout alone, its twips turned into pixels. The picture's region starts from that,
 * grows by the current geometry of each decoration widget found, and is cut to the client's
 * rectangle.
 */
#include "PlotArea.h"

#include "MainWindowLayout.h"
#include "Twips.h"

#include <QWidget>

#include <algorithm>

namespace layout = mainWindowLayout;

namespace plotArea {

QRect axesRegion() {
    const auto axes = layout::axes();
    // The layout must hold a vertical and a horizontal line, as both iterators are dereferenced
    // below.
    const auto vertical = std::find_if(axes.begin(), axes.end(),
                                       [](const layout::Line& line) { return line.x1 == line.x2; });
    const auto horizontal = std::find_if(
        axes.begin(), axes.end(), [](const layout::Line& line) { return line.y1 == line.y2; });
    const int left = vertical->x1;
    const int right = std::max(horizontal->x1, horizontal->x2);
    const int top = std::min(vertical->y1, vertical->y2);
    const int bottom = std::max(vertical->y1, vertical->y2);
    // Both ends are pixels of the region, as they are of the lines.
    return QRect(twips::toPixels(QPoint(left, top)), twips::toPixels(QPoint(right, bottom)));
}

QList<QWidget*> decoration(const QWidget& client) {
    QList<QWidget*> widgets;
    // A name with no direct child of the client is skipped, so the list may be shorter than the
    // layout's.
    const auto add = [&](const char* name) {
        if (auto* widget =
                client.findChild<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly))
            widgets << widget;
    };
    for (const layout::Line& line : layout::axes())
        add(line.name);
    for (const layout::Control& control : layout::plotDecoration())
        add(control.name);
    return widgets;
}

QRect pictureRegion(const QWidget& client) {
    QRect region = axesRegion();
    for (const QWidget* widget : decoration(client))
        region |= widget->geometry();
    return region & client.rect();
}

} // namespace plotArea

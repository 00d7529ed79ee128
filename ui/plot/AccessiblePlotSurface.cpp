/*
 * Puts the plot in front of the child controls that Qt's widget interface lists, so an index here
 * is one higher than in the base class. child(), childCount() and indexOfChild() must keep to the
 * same shift.
 */
#include "AccessiblePlotSurface.h"

#include "AccessiblePlot.h"
#include "PlotSurface.h"

AccessiblePlotSurface::AccessiblePlotSurface(PlotSurface* surface)
    : QAccessibleWidget(surface, QAccessible::Client) {}

AccessiblePlotSurface::~AccessiblePlotSurface() {
    // The registry owns the plot's interface, so it is deleted through its id; 0 means it was
    // never made.
    if (plotId_)
        QAccessible::deleteAccessibleInterface(plotId_);
}

QAccessibleInterface* AccessiblePlotSurface::plot() const {
    if (!plotId_)
        plotId_ = QAccessible::registerAccessibleInterface(new AccessiblePlot(*widget()));
    return QAccessible::accessibleInterface(plotId_);
}

QAccessibleInterface* AccessiblePlotSurface::child(int index) const {
    // With three controls there are four children: 0 is the plot, and 3 is the base's control 2.
    return index == 0 ? plot() : QAccessibleWidget::child(index - 1);
}

int AccessiblePlotSurface::childCount() const {
    return QAccessibleWidget::childCount() + 1;
}

int AccessiblePlotSurface::indexOfChild(const QAccessibleInterface* child) const {
    if (child == plot())
        return 0;
    const int index = QAccessibleWidget::indexOfChild(child);
    // A base result of -1, not found, must stay negative: shifted, it would become 0, the plot's
    // index.
    return index < 0 ? index : index + 1;
}

QAccessibleInterface* AccessiblePlotSurface::childAt(int x, int y) const {
    // A control over the plot (an axis's label) is what the point shows.
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
        return control;
    QAccessibleInterface* picture = plot();
    return picture->rect().contains(x, y) ? picture : nullptr;
}

QAccessibleInterface* AccessiblePlotSurface::create(const QString& className, QObject* object) {
    if (className == QLatin1String(PlotSurface::staticMetaObject.className()))
        if (auto* surface = qobject_cast<PlotSurface*>(object))
            return new AccessiblePlotSurface(surface);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

void installPlotAccessibility() {
    QAccessible::installFactory(&AccessiblePlotSurface::create);
}

/*
 * Answers Qt's accessibility queries about the plot by asking the surface widget. That widget is
 * held weakly: once it is destroyed, isValid() turns false and the queries that need it return
 * null or empty values.
 */
#include "AccessiblePlot.h"

#include "PlotArea.h"

#include <QWidget>
#include <QWindow>

AccessiblePlot::AccessiblePlot(QWidget& surface) : surface_(&surface) {}

bool AccessiblePlot::isValid() const {
    return !surface_.isNull();
}

QObject* AccessiblePlot::object() const {
    // Without a QObject, Qt cannot look this interface up by object, only by its registered id.
    return nullptr;
}

QWindow* AccessiblePlot::window() const {
    return surface_ ? surface_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessiblePlot::parent() const {
    return surface_ ? QAccessible::queryAccessibleInterface(surface_.data()) : nullptr;
}

QAccessibleInterface* AccessiblePlot::child(int) const {
    return nullptr;
}

int AccessiblePlot::childCount() const {
    return 0;
}

int AccessiblePlot::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* AccessiblePlot::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* AccessiblePlot::focusChild() const {
    return nullptr;
}

QString AccessiblePlot::text(QAccessible::Text t) const {
    if (!surface_)
        return {};
    switch (t) {
    case QAccessible::Name:
        return QString::fromUtf8(name);
    case QAccessible::Description:
        // Read from the surface at each query, so the text a running Plot sets there needs no copy
        // here.
        return surface_->accessibleDescription();
    default:
        return {};
    }
}

void AccessiblePlot::setText(QAccessible::Text, const QString&) {}

QRect AccessiblePlot::rect() const {
    if (!surface_)
        return {};
    const QRect region = plotArea::axesRegion();
    // Only the corner is mapped to screen coordinates; the size stays the same in logical pixels.
    return {surface_->mapToGlobal(region.topLeft()), region.size()};
}

QAccessible::Role AccessiblePlot::role() const {
    return QAccessible::Graphic;
}

QAccessible::State AccessiblePlot::state() const {
    QAccessible::State state;
    // The null test comes first, so a destroyed surface counts as invisible and is not
    // dereferenced.
    state.invisible = !surface_ || !surface_->isVisible();
    return state;
}

#pragma once

#include <QAccessibleWidget>

class PlotSurface;
class QObject;
class QString;

// The plot surface as assistive technology sees it: the client area with its controls, and
// the plot itself as a picture, its first child, read before the controls around it.
class AccessiblePlotSurface : public QAccessibleWidget {
public:
    explicit AccessiblePlotSurface(PlotSurface* surface);
    ~AccessiblePlotSurface() override;

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The factory that Qt's registry asks for the interface of an object of a class.
    static QAccessibleInterface* create(const QString& className, QObject* object);

private:
    QAccessibleInterface* plot() const;

    // The plot's interface, made at its first use and kept in Qt's registry under this id.
    mutable QAccessible::Id plotId_ = 0;
};

// Registers the factory with Qt, once at start-up; registering again changes nothing.
void installPlotAccessibility();

#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

// The plot as assistive technology sees it: a picture over the region of the axes, named
// for what it shows and described by the state of the last Plot ("Строится график",
// "График построен"). It is no widget of its own: the plot surface's interface gives it
// as its first child.
class AccessiblePlot : public QAccessibleInterface {
public:
    explicit AccessiblePlot(QWidget& surface);

    static constexpr const char* name = "График заряда q(t)";

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QWidget> surface_;
};

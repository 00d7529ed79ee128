/*
 * Presents a ClickableLabel to assistive technology as a button: Qt calls the registered create,
 * which wraps the label, and the press action goes through click() to the same signal a mouse
 * click emits.
 */
#include "AccessibleClickableLabel.h"

#include "ClickableLabel.h"

AccessibleClickableLabel::AccessibleClickableLabel(ClickableLabel* label)
    : QAccessibleWidget(label, QAccessible::Button) {}

QString AccessibleClickableLabel::text(QAccessible::Text t) const {
    // An accessible name set on the widget takes precedence over the label's text.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const ClickableLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleClickableLabel::actionNames() const {
    return QAccessibleWidget::actionNames() << pressAction();
}

void AccessibleClickableLabel::doAction(const QString& actionName) {
    if (actionName == pressAction())
        static_cast<ClickableLabel*>(widget())->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* AccessibleClickableLabel::create(const QString& className, QObject* object) {
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<ClickableLabel*>(object))
            return new AccessibleClickableLabel(label);
    // Null only declines: Qt goes on to its other factories and to the names of the base classes.
    return nullptr;
}

void installAccessibleInterfaces() {
    QAccessible::installFactory(&AccessibleClickableLabel::create);
}

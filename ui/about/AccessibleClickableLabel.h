#pragma once

#include <QAccessibleWidget>

class ClickableLabel;
class QObject;
class QString;

// A clickable label as assistive technology sees it: a button named by its text, with a
// press action that does what a click does. It takes no focus, as the label takes none.
class AccessibleClickableLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel* label);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // The factory that Qt's registry asks for the interface of an object of a class.
    static QAccessibleInterface* create(const QString& className, QObject* object);
};

// Registers the factory with Qt, once at start-up; registering again changes nothing.
void installAccessibleInterfaces();

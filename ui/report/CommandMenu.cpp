/*
 * Filters the events of the region's owner, the frame and the frame's descendants, and opens menus
 * that share one action. Shift+F10 is turned into a keyboard context-menu request, which comes
 * back through the same filter and takes the keyboard path. What is not handled returns false and
 * goes on to the widget.
 */
#include "CommandMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

CommandMenu::CommandMenu(QAction& command, QWidget& regionOwner, QRect region, QWidget& frame)
    : QObject(&regionOwner), command_(command), regionOwner_(regionOwner), region_(region),
      frame_(frame), menu_(new QMenu(&regionOwner)) {
    menu_->addAction(&command_);
    regionOwner_.installEventFilter(this);
    frame_.installEventFilter(this);
    // Only descendants present now are watched, so the frame must be filled before this object is
    // made. The menu is itself a descendant when the frame is also the region's owner.
    for (QWidget* child : frame_.findChildren<QWidget*>())
        if (child != menu_)
            child->installEventFilter(this);
}

bool CommandMenu::inFrame(const QWidget& widget) const {
    return &widget == &frame_ || frame_.isAncestorOf(&widget);
}

bool CommandMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && inFrame(*widget)) {
        // Qt makes a context-menu request of the context-menu key alone; Shift+F10, which
        // Windows users know for it, becomes one here.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        const QPoint position = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, position,
                                  widget->mapToGlobal(position), key->modifiers());
        QCoreApplication::sendEvent(widget, &request);
        return true;
    }
    if (event->type() != QEvent::ContextMenu)
        return false;
    const auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() == QContextMenuEvent::Keyboard && inFrame(*widget)) {
        openForKeyboard(*widget, request->globalPos());
        return true;
    }
    // The position is in the receiver's coordinates, so it can be compared with the region only
    // when the receiver is the region's owner.
    if (widget == &regionOwner_ && region_.contains(request->pos())) {
        menu_->popup(request->globalPos());
        return true;
    }
    return false;
}

void CommandMenu::openForKeyboard(QWidget& widget, QPoint globalPosition) {
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
        QMenu* menu = box->createStandardContextMenu();
        // The caller owns this menu and popup returns at once, so the menu deletes itself on
        // closing. The command is not its child and survives.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(&command_);
        menu->popup(globalPosition);
        return;
    }
    // Opened from the keyboard, the menu starts with its command selected.
    menu_->popup(globalPosition);
    menu_->setActiveAction(&command_);
}

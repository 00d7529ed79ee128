/*
 * Turns a left press and a left release inside the label into the clicked signal, with pressed
 * carrying the state between the two events.
 */
#include "ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::click() {
    emit clicked();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    pressed = true;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // Reset before the signal goes out, so a slot that closes the window or runs an event loop
    // finds no press pending.
    pressed = false;
    event->accept();
    // As with a button, releasing outside the label takes the click back.
    if (rect().contains(event->position().toPoint()))
        click();
}

/*
 * Watches a window as its child object and event filter, so no caller has to delete it.
 */
#include "FirstPaintWatcher.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaintWatcher::FirstPaintWatcher(QWidget& window, std::function<void()> then)
    : QObject(&window), then_(std::move(then)) {
    window.installEventFilter(this);
}

bool FirstPaintWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        // The filter runs before the window handles the paint, so calling then_ directly would be
        // too early.
        QTimer::singleShot(0, this, then_);
    }
    return QObject::eventFilter(watched, event);
}

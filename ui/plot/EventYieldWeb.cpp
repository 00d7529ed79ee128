#include "EventYield.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// A slice of work between two turns of the browser: well inside the 50 ms a page may hold
// its thread without being felt, and long enough that the turns cost a small part of a
// plot.
constexpr qint64 sliceMs = 12;

} // namespace

EventYield::EventYield() {
    sinceBrowserTurn_.start();
}

void EventYield::operator()() {
    QCoreApplication::processEvents();
    if (sinceBrowserTurn_.elapsed() < sliceMs)
        return;
    // The event loop suspends until something wakes it; a zero timer does so at the
    // browser's next turn, after it has painted and delivered its input, which the
    // loop then handles.
    QTimer::singleShot(0, qApp, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sinceBrowserTurn_.restart();
}

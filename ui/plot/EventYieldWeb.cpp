#include "EventYield.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <emscripten.h>

namespace {

// A slice of work between two turns of the browser: well inside the 50 ms a page may hold
// its thread without being felt, and short enough that a click or a key pressed during a
// plot is handled a few samples later, as the desktop handles it at the next one.
constexpr qint64 sliceMs = 4;

// Whether the browser has had the turn asked for last. One flag for the page: its handler
// outlives any yield, and a turn asked for by one plot serves the plots it runs inside.
bool turnTaken = true;

// A message to the page itself: its handler runs once the browser has delivered the input
// and painted what was due. A zero timeout would do the same, but chained ones are delayed
// by about 4 ms each.
EM_JS(void, askForBrowserTurn, (), {
    if (!Module.plotTurnPort) {
        const channel = new MessageChannel();
        channel.port1.onmessage = function() {
            _eventYieldBrowserTurnTaken();
        };
        Module.plotTurnPort = channel.port2;
    }
    Module.plotTurnPort.postMessage(0);
});

} // namespace

// Called by the page's message handler while the plot waits in its event loop: wakes it.
extern "C" EMSCRIPTEN_KEEPALIVE void eventYieldBrowserTurnTaken() {
    turnTaken = true;
    if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
}

EventYield::EventYield() {
    sinceBrowserTurn_.start();
}

void EventYield::operator()() {
    QCoreApplication::processEvents();
    if (sinceBrowserTurn_.elapsed() < sliceMs)
        return;
    if (turnTaken) {
        turnTaken = false;
        askForBrowserTurn();
    }
    // The event loop hands the browser its turn while it waits; it waits only when no
    // event is pending, else the turn comes at a later sample.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (turnTaken)
        sinceBrowserTurn_.restart();
}

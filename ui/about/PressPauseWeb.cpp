#include "PressPause.h"

#include "ClockPause.h"

#include <emscripten/eventloop.h>

// Qt's own suspension of the page's one stack (its event dispatcher's, which the dialogs'
// loops use): a callback of the page that arrives meanwhile (input, a timer) only wakes
// the stack, and its event waits in Qt's queue.
bool qt_asyncify_suspend();
bool qt_asyncify_resume();

namespace {

void wake(void*) {
    qt_asyncify_resume();
}

} // namespace

// The clock read again and again would hold the page's thread for the whole pause, and the
// browser would not even show the pressed label: the stack sleeps instead, and the browser
// paints meanwhile.
void holdWithoutEvents(std::chrono::milliseconds pause) {
    const auto start = std::chrono::steady_clock::now();
    for (auto elapsed = std::chrono::steady_clock::duration::zero(); elapsed <= pause;
         elapsed = std::chrono::steady_clock::now() - start) {
        const auto left = std::chrono::duration<double, std::milli>(pause - elapsed).count();
        const int timer = emscripten_set_timeout(wake, left + 1, nullptr);
        const bool slept = qt_asyncify_suspend();
        // Woken early by another callback, or not suspended at all (the stack already
        // sleeping elsewhere): the next round reads the clock again.
        emscripten_clear_timeout(timer);
        if (!slept) {
            holdOnTheClock(start, pause);
            return;
        }
    }
}

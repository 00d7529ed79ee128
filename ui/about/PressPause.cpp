/*
 * Starts the pause at the call and blocks the thread throughout.
 */
#include "PressPause.h"

#include "ClockPause.h"

void holdWithoutEvents(std::chrono::milliseconds pause) {
    holdOnTheClock(std::chrono::steady_clock::now(), pause);
}

/*
 * Spins until strictly more than the pause has elapsed since the start.
 */
#include "ClockPause.h"

void holdOnTheClock(std::chrono::steady_clock::time_point start, std::chrono::milliseconds pause) {
    while (std::chrono::steady_clock::now() - start <= pause) {
    }
}

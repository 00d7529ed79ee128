/*
 * Spins on the steady clock, blocking the calling thread until the pause has passed.
 */
#include "PressPause.h"

void holdWithoutEvents(std::chrono::milliseconds pause) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start <= pause) {
    }
}

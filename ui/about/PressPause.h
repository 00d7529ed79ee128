#pragma once

#include <chrono>

// Holds the program for the pause of a pressed label without handling any event: the clock
// only moves forwards, so the pause cannot stretch or end early when the time of day jumps.
// Events that arrive meanwhile wait and are handled afterwards.
void holdWithoutEvents(std::chrono::milliseconds pause);

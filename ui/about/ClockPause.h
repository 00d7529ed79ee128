#pragma once

#include <chrono>

// Holds until `pause` has passed since `start`, reading the clock again and again and
// handling no event meanwhile. The steady clock only moves forwards, so a jump of the time
// of day neither stretches the pause nor ends it early.
void holdOnTheClock(std::chrono::steady_clock::time_point start, std::chrono::milliseconds pause);

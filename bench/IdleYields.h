#pragma once

#include <chrono>

// The floor of a Plot: the time of count calls of QCoreApplication::processEvents() with
// nothing to do, as many as a Plot yields.
std::chrono::nanoseconds timeIdleYields(int count);

/*
 * Times a run of event-loop passes on the steady clock; a count below 1 makes none.
 */
#include "IdleYields.h"

#include <QCoreApplication>

std::chrono::nanoseconds timeIdleYields(int count) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        QCoreApplication::processEvents();
    return std::chrono::steady_clock::now() - start;
}

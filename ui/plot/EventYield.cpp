/*
 * Handles the events pending now and returns without waiting for more.
 */
#include "EventYield.h"

#include <QCoreApplication>

EventYield::EventYield() = default;

void EventYield::operator()() {
    QCoreApplication::processEvents();
}

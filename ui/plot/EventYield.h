#pragma once

#include <QElapsedTimer>

// Hands control to the user between two samples of a plot: every pending event is
// handled, running to its end any command it starts. In the browser it also lets the
// page paint and take input, though only once per slice of work: a turn of the browser
// costs a clamped timeout of about 4 ms, far more than a sample.
class EventYield {
public:
    EventYield();
    void operator()();

private:
    // Since the browser last had its turn; unused on the desktop, where every yield is one.
    QElapsedTimer sinceBrowserTurn_;
};

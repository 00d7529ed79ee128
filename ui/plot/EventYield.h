#pragma once

#include <QElapsedTimer>

// Hands control to the user between two samples of a plot: every pending event is
// handled, running to its end any command it starts. In the browser, whose input reaches
// the program only while it gives the page a turn, it also lets the page paint and take
// input, once per slice of a few milliseconds of work: a turn costs far more than a
// sample.
class EventYield {
public:
    EventYield();
    void operator()();

private:
    // Since the browser last had its turn; unused on the desktop, where every yield is one.
    QElapsedTimer sinceBrowserTurn_;
};

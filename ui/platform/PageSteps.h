#pragma once

#include <QObject>

#include <deque>
#include <functional>

// Work run a step a task of the page, in order, so that no step holds the page's thread
// long and the page's other tasks (input, painting) run between them. Steps added while
// others wait run after them; a step may put more before the rest, its own work continued.
class PageSteps : public QObject {
public:
    using Step = std::function<void()>;

    explicit PageSteps(QObject* parent = nullptr);

    // Runs `steps` after those still waiting, the first in a later task of the page.
    void run(std::deque<Step> steps);
    // While a step runs: `steps` right after it, before the others still waiting.
    void runNext(std::deque<Step> steps);

private:
    void schedule();
    void runOne();

    std::deque<Step> waiting_;
    bool scheduled_ = false;
};

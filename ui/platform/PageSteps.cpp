#include "PageSteps.h"

#include <QTimer>

#include <utility>

// A zero timer would run in the same task of the page as the step before.
constexpr int stepDelayMs = 1;

PageSteps::PageSteps(QObject* parent) : QObject(parent) {}

void PageSteps::run(std::deque<Step> steps) {
    for (Step& step : steps)
        waiting_.push_back(std::move(step));
    schedule();
}

void PageSteps::runNext(std::deque<Step> steps) {
    waiting_.insert(waiting_.begin(), std::make_move_iterator(steps.begin()),
                    std::make_move_iterator(steps.end()));
    schedule();
}

void PageSteps::schedule() {
    if (scheduled_ || waiting_.empty())
        return;
    scheduled_ = true;
    QTimer::singleShot(stepDelayMs, this, &PageSteps::runOne);
}

void PageSteps::runOne() {
    scheduled_ = false;
    const Step step = std::move(waiting_.front());
    waiting_.pop_front();
    step();
    schedule();
}

#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls a function once, right after a window's first frame has been painted and handed to
// the screen: the paint event is seen here, the call is queued behind its flush.
class FirstPaintWatcher : public QObject {
    Q_OBJECT

public:
    FirstPaintWatcher(QWidget& window, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> then_;
    bool seen_ = false;
};

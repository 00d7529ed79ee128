#include "WindowProbe.h"

#include "FirstPaintWatcher.h"
#include "IdleYields.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

long long nanoseconds(std::chrono::nanoseconds duration) {
    return static_cast<long long>(duration.count());
}

} // namespace

int runWindowProbe(QApplication& application, QWidget& window) {
    const QStringList arguments = application.arguments();
    if (arguments.size() == 1) {
        window.show();
        return application.exec();
    }

    if (arguments.size() == 2 && arguments[1] == "--first-paint") {
        new FirstPaintWatcher(window, [&application] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first-paint %lld\n", nanoseconds(now));
            application.quit();
        });
    } else if (arguments.size() == 3 && arguments[1] == "--idle-yields") {
        bool isNumber = false;
        const int count = arguments[2].toInt(&isNumber);
        if (!isNumber || count < 1) {
            std::fprintf(stderr, "--idle-yields needs a positive count\n");
            return 2;
        }
        new FirstPaintWatcher(window, [&application, count] {
            std::printf("idle-yields %d %lld\n", count, nanoseconds(timeIdleYields(count)));
            application.quit();
        });
    } else {
        std::fprintf(stderr, "usage: %s [--first-paint | --idle-yields N]\n",
                     qPrintable(arguments[0]));
        return 2;
    }
    window.show();
    return application.exec();
}

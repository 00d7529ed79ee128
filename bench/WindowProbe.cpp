/*
 * Picks a measurement from the arguments, hangs it on the window's first paint, then shows the
 * window and enters the event loop. The measurement runs inside that loop, prints its figures to
 * standard output and quits, which lets exec return. Arguments that fit no mode return 2 before
 * the window is shown.
 */
#include "WindowProbe.h"

#include "FirstPaintWatcher.h"
#include "IdleYields.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

// As many yields as a full Plot makes, one per sample.
constexpr int samplesPerPlot = 2000;

long long nanoseconds(std::chrono::nanoseconds duration) {
    return static_cast<long long>(duration.count());
}

} // namespace

int runWindowProbe(QApplication& application, QWidget& window, std::function<void()> plot) {
    const QStringList arguments = application.arguments();
    if (arguments.size() == 1) {
        window.show();
        return application.exec();
    }

    if (arguments.size() == 2 && arguments[1] == "--first-paint") {
        new FirstPaintWatcher(window, [&application, &window] {
            // The clock is read first, so that neither the size query nor the printing counts
            // towards the figure.
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const QSize size = window.frameGeometry().size();
            std::printf("first-paint %lld\nwindow %d %d\n", nanoseconds(now), size.width(),
                        size.height());
            application.quit();
        });
    } else if (arguments.size() == 3 && arguments[1] == "--idle-yields") {
        bool isNumber = false;
        const int count = arguments[2].toInt(&isNumber);
        // "abc" clears isNumber, while "0" parses and is refused by the second test.
        if (!isNumber || count < 1) {
            std::fprintf(stderr, "--idle-yields needs a positive count\n");
            return 2;
        }
        new FirstPaintWatcher(window, [&application, count] {
            std::printf("idle-yields %d %lld\n", count, nanoseconds(timeIdleYields(count)));
            application.quit();
        });
    } else if (arguments.size() == 2 && arguments[1] == "--plot" && plot) {
        // plot can be captured by reference because the callback runs inside the exec below, while
        // this parameter is still alive.
        new FirstPaintWatcher(window, [&application, &plot] {
            std::printf("idle-yields %d %lld\n", samplesPerPlot,
                        nanoseconds(timeIdleYields(samplesPerPlot)));
            const auto start = std::chrono::steady_clock::now();
            plot();
            std::printf("plot %lld\n", nanoseconds(std::chrono::steady_clock::now() - start));
            application.quit();
        });
    } else {
        // Without a plot command --plot ends here too, and the usage text leaves it out.
        std::fprintf(stderr, "usage: %s [--first-paint | --idle-yields N%s]\n",
                     qPrintable(arguments[0]), plot ? " | --plot" : "");
        return 2;
    }
    window.show();
    return application.exec();
}

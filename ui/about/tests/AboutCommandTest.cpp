/*
 * Checks that opening the modal About window in the middle of a plot suspends the plot, and that
 * closing the window lets it finish with the full set of expected points.
 */
#include "AboutWindow.h"
#include "MainWindow.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

Pixels drawn(MainWindow& window) {
    return drawnPixels(window.findChild<PlotSurface*>()->points());
}

} // namespace

class AboutCommandTest : public QObject {
    Q_OBJECT

private slots:
    void aPlotWaitsWhileTheAboutWindowIsOpenAndGoesOnAfter() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        DuringPlot openAbout(400, [&] { window.findChild<QAction*>("about")->trigger(); });
        Pixels whenOpened;
        Pixels beforeClose;
        QTimer watcher;
        // The dialog runs its own event loop inside the plot, so it has to be observed and closed
        // from timers.
        watcher.callOnTimeout([&] {
            auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
            if (!about)
                return;
            // Stopped at the first sighting, or later ticks would overwrite whenOpened and
            // schedule further closes.
            watcher.stop();
            whenOpened = drawn(window);
            // Events go on being handled for a while, yet the interrupted plot must not.
            QTimer::singleShot(200, about, [&, about] {
                beforeClose = drawn(window);
                about->close();
            });
        });
        watcher.start(0);

        clickVisible(button(window, "Комманда1"));

        QVERIFY(openAbout.fired());
        QVERIFY(!whenOpened.empty());
        QCOMPARE(beforeClose, whenOpened);
        // Fewer points than a full plot show that the dialog opened midway; with a finished plot
        // the equality above would prove nothing.
        QVERIFY(whenOpened.size() < expectedPlot(initialParameters).size());
        QCOMPARE(drawn(window), expectedPlot(initialParameters));
    }
};

QTEST_MAIN(AboutCommandTest)
#include "AboutCommandTest.moc"

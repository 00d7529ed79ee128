#include "AccessibleClickableLabel.h"
#include "AccessiblePlotSurface.h"
#ifdef Q_OS_WASM
#include "EmbeddedFaces.h"
#include "PageAccessibility.h"
#endif
#include "LocaleNumberFormat.h"
#include "MainWindow.h"
#include "QtTranslation.h"
#include "WindowIconEngine.h"
#ifdef Q_OS_WASM
#include "PageFit.h"
#include "RecoveryPageStorage.h"
#include "WindowWarmUp.h"
#else
#include "RecoveryFolder.h"
#endif

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installAccessibleInterfaces();
    installPlotAccessibility();
#ifdef Q_OS_WASM
    registerEmbeddedFaces();
    // Before the first window, so that the page's copy starts with it.
    PageAccessibility pageAccessibility;
#endif
    // Without the embedded translation Qt's own texts stay English; the program goes on.
    QTranslator qtTexts;
    installQtTranslation(qtTexts);
    QApplication::setWindowIcon(windowIcon());

    // The journal's recovery file lies in the user's application data folder (in the
    // browser: in the page's storage); it outlives the window, whose end removes it.
#ifdef Q_OS_WASM
    RecoveryPageStorage recovery;
#else
    RecoveryFolder recovery(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
#endif
    // The window outlives every plot: exec returns only after the nested plots that a
    // close interrupts have unwound.
    const NumberFormat format = numberFormatOf(QLocale::system());
    MainWindow window(format, &recovery);
    window.adjustSize();
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
#ifdef Q_OS_WASM
    // The browser's platform shows a window full-screen unless told otherwise: the page
    // keeps the window at its size, centred, as the desktop does.
    window.showNormal();
    // On a phone, a tablet or a small browser window, the layout for it.
    PageFit pageFit(window);
    WindowWarmUp warmUp(window, format);
#else
    window.show();
#endif
    QTimer::singleShot(0, &window, &MainWindow::offerRecovery);
    return QApplication::exec();
}

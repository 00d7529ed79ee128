#include "FontSubstitutes.h"
#include "LocaleNumberFormat.h"
#include "MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installFontSubstitutes();
    QApplication::setWindowIcon(QIcon(":/icon.svg"));

    // The window outlives every plot: exec returns only after the nested plots that a
    // close interrupts have unwound.
    MainWindow window(numberFormatOf(QLocale::system()));
    window.adjustSize();
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}

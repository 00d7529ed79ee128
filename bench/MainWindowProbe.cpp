// The program's main window, created and shown as the program does, with Qt's texts in
// Russian and the window icon, for the whole-program figures; --plot clicks Plot once with
// the initial texts.
#include "WindowProbe.h"

#include "LocaleNumberFormat.h"
#include "MainWindow.h"
#include "QtTranslation.h"
#include "WindowIconEngine.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTranslator qtTexts;
    installQtTranslation(qtTexts);
    QApplication::setWindowIcon(windowIcon());

    // The initial texts are written with a decimal comma; a machine in another locale
    // would end the Plot at its first sample, so the probe reads them the Russian way.
    MainWindow window(numberFormatOf(QLocale(QLocale::Russian, QLocale::Russia)));
    window.adjustSize();
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    auto* plotButton = window.findChild<QPushButton*>("Комманда1");
    return runWindowProbe(application, window, [plotButton] { plotButton->click(); });
}

// The baseline of the whole-program figures: a Qt Widgets window of the main window's size
// (593 x 415 pixels) that shows nothing and does nothing else.
#include "WindowProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(593, 415);
    return runWindowProbe(application, window);
}

// The baseline of the whole-program figures: a Qt Widgets window of the main window's outer
// size that shows nothing and does nothing else. The main window is its 593 x 415 pixel
// client area below an 18-pixel menu bar; measure.py checks that the two sizes agree.
#include "WindowProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(593, 433);
    return runWindowProbe(application, window);
}

// The baseline of the browser's first paint: the least a Qt Widgets page shows, built with
// the program's Qt and link options. A window of the main window's outer size that shows
// nothing, centred and at its size as the program shows its own.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(593, 433);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.showNormal();
    return QApplication::exec();
}

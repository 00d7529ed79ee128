#pragma once

#include <QObject>

class QWidget;

class MainWindow;

// In the browser: the main window follows the page's viewport. Where the specified window
// fits a mouse's screen it stays as specified, centred; on a touch screen (the page's
// `pointer: coarse`) or a viewport too small for it, the window takes the touch layout at
// the viewport's width, full-screen on a canvas as tall as the layout, and the page
// scrolls that canvas by a finger's swipe as it scrolls any page. The choice is made again
// whenever the canvas, and so the screen, changes size: a rotation, a resized browser
// window. Windows that open over it (About, the journal, the guide, messages) are moved
// into the part of the page in view and made no larger than it, and again when it
// changes; when one closes, the window under it is made active again.
class PageFit : public QObject {
public:
    explicit PageFit(MainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    // A window of its own over the main window: not a menu, a tooltip or the main window.
    bool over(const QWidget& widget) const;

    MainWindow& window_;
    bool column_ = false;
};

#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

class QMainWindow;
class QWidget;

// Lays the main window out either as specified or for touch (touchLayout::arrange), on the
// same widgets: the frames, the controls and the plot surface keep their objects, names,
// texts, tab order and the focus. For touch the frames move off the plot surface onto a
// client of their own, the central widget then, and the surface is placed among them
// whole, so that the plot's pixels keep their place against its axes; the texts, the menu
// bar's and the menus' items grow to a finger's size.
class WindowArrangement {
public:
    WindowArrangement(QMainWindow& window, QWidget& surface);

    // The window's layout for a screen of `viewport` logical pixels: as specified where
    // the specified window fits it and the screen is not worked by a finger, else for
    // touch at the viewport's width, at least as tall as the viewport's remaining height.
    void fitTo(QSize viewport, bool finger);
    bool touch() const { return client_ != nullptr; }

private:
    void useTouchLayout(QSize viewport);
    void useSpecifiedLayout();
    void keep();
    void setTabOrder();
    void restore(bool active, QWidget* focus);

    struct Kept {
        QPointer<QWidget> widget;
        QRect geometry;
        bool wraps;
    };

    QMainWindow& window_;
    QWidget& surface_;
    QWidget* client_ = nullptr;
    QSize specifiedSize_;
    QFont specifiedFont_;
    QList<Kept> kept_;
};

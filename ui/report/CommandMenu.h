#pragma once

#include <QObject>
#include <QRect>

class QAction;
class QMenu;
class QWidget;

// A context menu holding one command. The mouse opens it over a region of one widget;
// keyboard users open it with the context-menu key or Shift+F10 while the focus is
// anywhere in one frame. There a text box offers the command below its own editing
// commands, which its mouse menu keeps to alone.
//
// The menu pops up without an event loop of its own, so running plots go on meanwhile.
class CommandMenu : public QObject {
    Q_OBJECT

public:
    CommandMenu(QAction& command, QWidget& regionOwner, QRect region, QWidget& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inFrame(const QWidget& widget) const;
    void openForKeyboard(QWidget& widget, QPoint globalPosition);

    QAction& command_;
    QWidget& regionOwner_;
    QRect region_;
    QWidget& frame_;
    QMenu* menu_;
};

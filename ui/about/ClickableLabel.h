#pragma once

#include <QLabel>

// A label that reports a click: a left-button press and release over the label, or the
// press action of assistive technology.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent);

    // What a click does, for those that press the label without the mouse.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed = false;
};

#pragma once

#include <QGroupBox>
#include <QPointer>

// A frame whose caption is drawn in the selection-highlight colour and whose access key
// moves the focus to one given control, the next one in the window's tab order.
class CaptionedFrame : public QGroupBox {
    Q_OBJECT

public:
    CaptionedFrame(const QString& caption, QWidget* parent);

    void setFocusTarget(QWidget* target) { focusTarget_ = target; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> focusTarget_;
};

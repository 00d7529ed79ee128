#include "CaptionedFrame.h"

#include <QEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

CaptionedFrame::CaptionedFrame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {}

bool CaptionedFrame::event(QEvent* event) {
    // A group box would focus its own first or last focused child instead.
    if (event->type() == QEvent::Shortcut && focusTarget_) {
        focusTarget_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QGroupBox::event(event);
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Only the caption is drawn in the window-text role; the frame's children keep theirs.
    // The active highlight whether or not the window is active: Windows' inactive one is
    // the dialog face, which would hide the caption.
    const QColor caption = palette().color(QPalette::Active, QPalette::Highlight);
    option.palette.setColor(QPalette::WindowText, caption);
    option.textColor = caption;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

#include "HatchedRectangle.h"

#include <QPainter>

HatchedRectangle::HatchedRectangle(QColor colour, QWidget* parent)
    : QWidget(parent), colour(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HatchedRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Scale the hatching with the device pixel ratio too, so that a high-density screen
    // shows the same line spacing as a plain one.
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    painter.fillRect(rect(), QBrush(colour, Qt::FDiagPattern));
    painter.setPen(colour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

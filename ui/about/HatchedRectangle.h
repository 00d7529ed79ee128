#pragma once

#include <QColor>
#include <QWidget>

// A rectangle shape: a one-pixel border and a fill of diagonal lines running from top
// left to bottom right, over a transparent ground so that whatever lies below shows
// between the lines.
class HatchedRectangle : public QWidget {
    Q_OBJECT

public:
    HatchedRectangle(QColor colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour;
};

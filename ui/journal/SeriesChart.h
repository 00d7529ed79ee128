#pragma once

#include "NumberFormat.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

// The picture of one quantity's series: a point a row over the row numbers, the mean as a
// line and x̄ ± Δ as a band, a suspected gross error in a colour of its own, the others in
// the text's. It is painted here, in whole device pixels where a line would otherwise blur
// at a fractional ratio, and its accessible description says what the statistics say of
// the series.
class QPainter;

class SeriesChart : public QWidget {
    Q_OBJECT

public:
    struct Series {
        QString symbol;                     // "T", "λ", …
        std::vector<double> values;         // one a row, in the journal's order
        std::optional<double> mean;         // x̄
        std::optional<double> halfWidth;    // Δ
        std::optional<std::size_t> suspect; // the position of a suspected gross error
        QString description;                // the statistics' words on the series
    };

    explicit SeriesChart(const NumberFormat& format, QWidget* parent = nullptr);

    void setSeries(Series series);
    const Series& series() const { return series_; }

    // The picture as shown, at the screen's pixel density.
    QImage picture();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QColor suspectColour() { return {220, 0, 0}; }
    static QColor meanColour() { return {0, 80, 200}; }
    static QColor bandColour() { return {200, 220, 250}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawLegend(QPainter& painter, double from, double to, double height) const;

    NumberFormat format_;
    Series series_;
};

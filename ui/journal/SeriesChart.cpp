/*
 * Paints one measured series as a small chart. setSeries stores the data and schedules a repaint;
 * paintEvent derives the range, ticks and coordinates anew from that data, the widget's size, the
 * font and the pixel ratio. The order matters: the range gives the ticks, the widest tick label
 * gives the plot's left edge, and only then can values be mapped to positions. Layers go from back
 * to front: band, mean line, axes, points.
 */
#include "SeriesChart.h"

#include "NumberText.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

// Round values for the value axis: a step of 1, 2 or 5 times a power of ten, some four of
// them over the range.
struct Ticks {
    double step = 1.0;
    std::vector<double> values;
};

// Needs finite bounds with high above low, which paintEvent ensures before calling. For 0 to 10
// the rough step is 2.5 and the power 1, so factors 1 and 2 are too small and 5 is taken, giving
// ticks 0, 5 and 10.
Ticks ticksOver(double low, double high) {
    const double rough = (high - low) / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    Ticks ticks;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        ticks.step = factor * power;
        if (ticks.step >= rough)
            break;
    }
    // As multiples of the step, so that zero is exactly zero.
    for (double k = std::ceil(low / ticks.step); k * ticks.step <= high; ++k)
        ticks.values.push_back(k * ticks.step);
    return ticks;
}

// The significant digits that write every tick to its step.
int tickDigits(const Ticks& ticks) {
    double largest = 0.0;
    for (const double value : ticks.values)
        largest = std::max(largest, std::fabs(value));
    // Covers an empty list and a lone zero tick, whose logarithm would be minus infinity and could
    // not be turned into an int.
    if (largest == 0.0)
        return 1;
    // Counts the decimal places from the largest tick's leading digit down to the step's. For a
    // largest tick of 12 and a step of 0.5 this is 1 − (−1) + 1 = 3, enough to tell 11.5 from
    // 12.0.
    const int digits =
        static_cast<int>(std::floor(std::log10(largest)) - std::floor(std::log10(ticks.step))) + 1;
    // Fifteen is the number of decimal digits a double carries reliably.
    return std::clamp(digits, 1, 15);
}

} // namespace

SeriesChart::SeriesChart(const NumberFormat& format, QWidget* parent)
    : QWidget(parent), format_(format) {
    setObjectName("графикСерии");
    setFocusPolicy(Qt::StrongFocus);
    // The context menu is built from the actions added to this widget, so the chart itself handles
    // no menu event.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SeriesChart::setSeries(Series series) {
    // Stored first, because the argument is moved from and the texts below read the member.
    series_ = std::move(series);
    setAccessibleName(QString("График серии «%1»").arg(series_.symbol));
    setAccessibleDescription(series_.description);
    setToolTip(series_.description);
    update();
}

QImage SeriesChart::picture() {
    // Grabbing runs paintEvent into a pixmap, so the picture matches the widget, including a focus
    // frame if it has one.
    return grab().toImage();
}

QSize SeriesChart::sizeHint() const {
    // The margins above and below take two text heights and 10 pixels. At a text height of 16 this
    // hint of 96 leaves 54 for the plot, and the minimum of 80 leaves 38; paintEvent gives up the
    // plot below one text height.
    return {360, 6 * fontMetrics().height()};
}

QSize SeriesChart::minimumSizeHint() const {
    return {200, 5 * fontMetrics().height()};
}

// What the line, the band and the red point mean, from the right end of the top margin
// leftwards; left out where it would meet the quantity's symbol.
void SeriesChart::drawLegend(QPainter& painter, double from, double to, double height) const {
    const QFontMetrics metrics = fontMetrics();
    const double ratio = devicePixelRatioF();
    const double line = std::max(1.0, std::round(ratio)) / ratio;
    const double swatch = 16.0;
    const double gap = 6.0;
    struct Entry {
        QString text;
        QColor colour;
        enum { Line, Band, Point } shape;
    };
    std::vector<Entry> entries{{"x̄", meanColour(), Entry::Line},
                               {"x̄ ± Δ", bandColour(), Entry::Band}};
    if (series_.suspect)
        entries.push_back({"возможный промах", suspectColour(), Entry::Point});
    // This sum must match the steps x makes in the drawing loop below, or the legend would no
    // longer end at the right edge.
    double width = 0.0;
    for (const Entry& entry : entries)
        width += swatch + gap / 2.0 + metrics.horizontalAdvance(entry.text) + 2.0 * gap;
    if (to - width < from)
        return;
    const double middle = std::round(height / 2.0 * ratio) / ratio;
    double x = std::round((to - width) * ratio) / ratio;
    for (const Entry& entry : entries) {
        switch (entry.shape) {
        case Entry::Line:
            painter.fillRect(QRectF(x, middle, swatch, line), entry.colour);
            break;
        case Entry::Band:
            painter.fillRect(QRectF(x, middle - 4.0, swatch, 8.0), entry.colour);
            painter.fillRect(QRectF(x, middle, swatch, line), meanColour());
            break;
        case Entry::Point:
            // Saved and restored so that smoothing and the missing pen do not carry over to the
            // label, which is drawn with the pen.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(entry.colour);
            painter.drawEllipse(QPointF(x + swatch / 2.0, middle + line / 2.0), 4.5, 4.5);
            painter.restore();
            break;
        }
        x += swatch + gap / 2.0;
        const double textWidth = metrics.horizontalAdvance(entry.text);
        painter.drawText(QRectF(x, 0.0, textWidth + gap, height), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.text);
        x += textWidth + 2.0 * gap;
    }
}

void SeriesChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics = fontMetrics();
    const double textHeight = metrics.height();
    painter.setPen(palette().text().color());
    // Drawn before the early returns, so that a chart with nothing to plot still shows its focus.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

    // Lines lie on device pixels and are as heavy as one logical pixel in whole device
    // pixels, so that they stay sharp at 150 % as at 100 % and 200 %.
    const double ratio = devicePixelRatioF();
    const auto snap = [ratio](double x) { return std::round(x * ratio) / ratio; };
    // At a ratio of 1.5 this is 2 device pixels, or 1.33 logical ones; at 1.25 it is 1 device
    // pixel, or 0.8 logical.
    const double line = std::max(1.0, std::round(ratio)) / ratio;

    const std::vector<double>& values = series_.values;
    const double top = textHeight + 4.0;
    const double bottom = height() - textHeight - 6.0;
    // With no values there is no minimum to take below; with too little height the axes would not
    // fit. The symbol alone is shown.
    if (values.empty() || bottom - top < textHeight) {
        painter.drawText(QRectF(8, 2, width() - 16, textHeight), Qt::AlignLeft, series_.symbol);
        return;
    }

    double low = *std::min_element(values.begin(), values.end());
    double high = *std::max_element(values.begin(), values.end());
    // The range is widened to hold the whole band, which may reach beyond the extreme values.
    if (series_.mean && series_.halfWidth) {
        low = std::min(low, *series_.mean - *series_.halfWidth);
        high = std::max(high, *series_.mean + *series_.halfWidth);
    }
    // Equal values have no span to divide by. A series of 2.0 gets 1.8 to 2.2 here and 1.752 to
    // 2.248 after the next margin, hence ticks at 1.8, 2.0 and 2.2; a series of zeros starts from
    // −1 to 1.
    if (!(high > low)) {
        const double margin = low != 0.0 ? std::fabs(low) * 0.1 : 1.0;
        low -= margin;
        high += margin;
    }
    const double margin = (high - low) * 0.12;
    low -= margin;
    high += margin;
    // Values near the ends of the double range have no span to draw in.
    if (!std::isfinite(high - low) || !(high > low))
        return;

    const Ticks ticks = ticksOver(low, high);
    const int digits = tickDigits(ticks);
    QStringList labels;
    double labelWidth = 0.0;
    for (const double value : ticks.values) {
        labels << QString::fromStdString(formatSignificant(value, digits, format_));
        labelWidth = std::max<double>(labelWidth, metrics.horizontalAdvance(labels.last()));
    }
    // The 12 pixels hold the tick mark of 4, a gap of 2 before the label and 6 spare at the
    // widget's edge.
    const double left = snap(labelWidth + 12.0);
    const double right = snap(width() - 10.0);
    const double plotTop = snap(top);
    const double plotBottom = snap(bottom);
    if (right - left < 20.0)
        return;
    // Linear, and turned over because y grows downwards: low lands on plotBottom, high on plotTop.
    const auto yOf = [&](double value) {
        return plotBottom - (value - low) / (high - low) * (plotBottom - plotTop);
    };
    // Each row gets an equal slot with its point in the middle: four rows over 200 pixels lie 25,
    // 75, 125 and 175 from the left edge.
    const double slot = (right - left) / static_cast<double>(values.size());
    const auto xOf = [&](std::size_t i) { return left + (static_cast<double>(i) + 0.5) * slot; };

    painter.drawText(QRectF(left + 6.0, 0.0, right - left - 6.0, top),
                     Qt::AlignLeft | Qt::AlignVCenter, series_.symbol);
    drawLegend(painter, left + 12.0 + metrics.horizontalAdvance(series_.symbol), right, top);

    if (series_.mean && series_.halfWidth && *series_.halfWidth > 0.0) {
        const double bandTop = snap(yOf(*series_.mean + *series_.halfWidth));
        const double bandBottom = snap(yOf(*series_.mean - *series_.halfWidth));
        // A band thinner than a line is still drawn one line thick; the mean line is painted after
        // it to stay visible.
        painter.fillRect(QRectF(left, bandTop, right - left, std::max(line, bandBottom - bandTop)),
                         bandColour());
    }
    if (series_.mean)
        painter.fillRect(QRectF(left, snap(yOf(*series_.mean)), right - left, line), meanColour());

    // The value axis with its ticks and labels, the row axis with the row numbers.
    const QColor axis = palette().text().color();
    // Longer by one line's thickness, to fill the corner where the two axes meet.
    painter.fillRect(QRectF(left, plotTop, line, plotBottom - plotTop + line), axis);
    painter.fillRect(QRectF(left, plotBottom, right - left, line), axis);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const double y = snap(yOf(ticks.values[i]));
        painter.fillRect(QRectF(left - 4.0, y, 4.0, line), axis);
        painter.drawText(QRectF(0.0, y - textHeight / 2.0, left - 6.0, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, labels[i]);
    }
    // Measured on the last row's number, the widest by digit count, plus a character's space
    // between neighbours.
    const double numberWidth =
        metrics.horizontalAdvance(QString::number(values.size())) + metrics.averageCharWidth();
    // Every row numbered where the numbers fit, else every 2nd, 5th, 10th, 20th…
    std::size_t every = 1;
    // Here power is the current decade and every runs through 1, 2 and 5 times it. With slots of
    // 10 pixels and numbers 35 wide it goes 1, 2, 5 and stops, as 50 pixels are enough.
    for (std::size_t power = 1; slot * static_cast<double>(every) < numberWidth;) {
        if (every == power) {
            every = 2 * power;
        } else if (every == 2 * power) {
            every = 5 * power;
        } else {
            power *= 10;
            every = power;
        }
    }
    // Starts at every − 1 so that the numbers shown are multiples of the interval: 5, 10, 15
    // rather than 1, 6, 11.
    for (std::size_t i = every - 1; i < values.size(); i += every) {
        const double x = xOf(i);
        painter.fillRect(QRectF(snap(x), plotBottom, line, 4.0), axis);
        painter.drawText(QRectF(x - slot * every / 2.0, plotBottom + 4.0, slot * every, textHeight),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(i + 1));
    }

    // The points, centred on a device pixel; the suspect larger and in its colour.
    painter.setRenderHint(QPainter::Antialiasing);
    // Smoothing is switched on only now, after the straight lines; without a pen the circles keep
    // exactly their radius.
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool suspect = series_.suspect == i;
        // Rounds down and adds half a device pixel to hit a pixel's centre, whereas snap gives the
        // pixel edges that filled rectangles need.
        const QPointF centre((std::floor(xOf(i) * ratio) + 0.5) / ratio,
                             (std::floor(yOf(values[i]) * ratio) + 0.5) / ratio);
        const double radius = suspect ? 4.5 : 3.0;
        painter.setBrush(suspect ? suspectColour() : axis);
        painter.drawEllipse(centre, radius, radius);
    }
}

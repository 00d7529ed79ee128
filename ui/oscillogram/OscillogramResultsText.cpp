/*
 * Turns measured figures into the lines the window prints. The distance between maxima comes
 * first, then the chosen pair, the λ of each pair, and the fit through all maxima, which reads
 * differently for no fit, two maxima, or three and more. Both result lines go through one
 * formatter, for which the fit's λ is dressed up as a series. Nothing is kept between calls, and a
 * missing value shortens a line or shows as a dash.
 */
#include "OscillogramResultsText.h"

#include "NumberText.h"
#include "ResultLine.h"

#include <array>
#include <utility>

namespace {

// As the journal's statistics: enough for the figures a report derives its result from.
constexpr int significantDigits = 4;

QString figure(double value, const NumberFormat& format) {
    return QString::fromStdString(formatSignificant(value, significantDigits, format));
}

QString withUnit(const QString& text, const QString& unit) {
    return unit.isEmpty() ? text : text + " " + unit;
}

// The result line of a series, its unit after the interval: "x = (2,00 ± 0,02) дел., P = …".
QString resultOf(const char* symbol, const SeriesStatistics& statistics, const QString& unit,
                 const NumberFormat& format) {
    const auto line = resultLine(symbol, statistics, format);
    if (!line)
        return {};
    QString text = QString::fromStdString(*line);
    // The unit goes in front of the comma: with "см", "x = (2,00 ± 0,02), P = 0,95" becomes "x =
    // (2,00 ± 0,02) см, P = 0,95". Where the line has no probability part, the text stays without
    // its unit.
    const qsizetype probability = text.indexOf(", P = ");
    if (!unit.isEmpty() && probability >= 0)
        text.insert(probability, " " + unit);
    return text;
}

// λ of the fit as a series the result line writes: its interval is Student's at n − 2.
SeriesStatistics lambdaSeries(const DampingFit& fit, Confidence confidence) {
    // Below three points n − 2 leaves no degree of freedom for an error, so the spread stays
    // unset.
    SeriesStatistics series;
    series.count = fit.count;
    series.mean = fit.lambda;
    series.confidence = confidence;
    if (fit.count >= 3) {
        Spread spread;
        spread.standardError = fit.lambdaError;
        spread.halfWidth = fit.halfWidth;
        series.spread = spread;
    }
    return series;
}

} // namespace

QStringList oscillogramResultsLines(const OscillogramMeasurements& measurements,
                                    const QString& unit, const NumberFormat& format) {
    const SeriesStatistics& distance = measurements.distance;
    QStringList lines;
    QString x = "x = " + withUnit(figure(distance.mean.value_or(0.0), format), unit);
    if (distance.spread)
        x += ", s = " + figure(distance.spread->standardDeviation, format);
    x += QString(", n = %1 (промежутков между максимумами)").arg(distance.count);
    lines << x;
    // The result line is empty when the series gives none; skipping it avoids a blank row.
    if (const QString line = resultOf("x", distance, unit, format); !line.isEmpty())
        lines << line;

    // Counted from zero here and in `pairLambdas`, from one in the text: pair 0 is shown as «Пара
    // 1».
    const std::size_t pair = measurements.pair;
    QString chosen = QString("Пара %1: A(t) = %2, A(t+T) = %3")
                         .arg(pair + 1)
                         .arg(figure(measurements.amplitude, format),
                              figure(measurements.amplitudeLater, format));
    if (pair < measurements.pairLambdas.size() && measurements.pairLambdas[pair])
        chosen += ", λ = " + figure(*measurements.pairLambdas[pair], format);
    lines << chosen;

    // A pair without a λ keeps its place as a dash, so the position in the list still tells the
    // pair's number.
    QStringList lambdas;
    for (const std::optional<double>& lambda : measurements.pairLambdas)
        lambdas << (lambda ? figure(*lambda, format) : QString("—"));
    lines << "λ по парам: " + lambdas.join("; ");

    if (const std::optional<DampingFit>& fit = measurements.fit) {
        // β is a damping per unit of x, hence the inverse unit: "см" gives "1/см". λ has no unit.
        const QString perUnit = unit.isEmpty() ? QString() : "1/" + unit;
        lines << QString("По всем максимумам (%1), прямая МНК через ln A:").arg(fit->count);
        if (fit->count >= 3) {
            lines << "β = " +
                         withUnit(QString("%1 ± %2").arg(figure(fit->beta, format),
                                                         figure(fit->betaError, format)),
                                  perUnit) +
                         ", λ = " +
                         QString("%1 ± %2").arg(figure(fit->lambda, format),
                                                figure(fit->lambdaError, format)) +
                         " (± стандартная ошибка)";
            // The confidence is that of the distance, so both intervals in the text are given at
            // the same probability.
            lines << resultOf("λ", lambdaSeries(*fit, distance.confidence), QString(), format);
        } else {
            lines << "β = " + withUnit(figure(fit->beta, format), perUnit) +
                         ", λ = " + figure(fit->lambda, format) +
                         " (по двум максимумам, без погрешности)";
        }
    } else {
        lines << "По всем максимумам: не подсчитано, не все максимумы выше нулевой линии";
    }
    return lines;
}

QString sweepForTimeUnit(const QString& timeUnit, const NumberFormat& format) {
    static const std::array<std::pair<const char*, double>, 10> units{{
        {"s", 1.0},
        {"с", 1.0},
        {"ms", 1e-3},
        {"мс", 1e-3},
        {"us", 1e-6},
        {"µs", 1e-6},
        {"мкс", 1e-6},
        {"μs", 1e-6},
        {"ns", 1e-9},
        {"нс", 1e-9},
    }};
    const QString unit = timeUnit.trimmed();
    // The match is exact and case-sensitive after trimming. The micro sign and the Greek letter mu
    // look alike but are different characters, so both spellings are listed.
    for (const auto& [name, seconds] : units)
        if (unit == QString::fromUtf8(name))
            return "k = " + QString::fromStdString(formatNumber(seconds, format));
    return {};
}

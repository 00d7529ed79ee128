/*
 * Turns the marked maxima of a trace into damping figures. After checking and sorting them by x,
 * it takes statistics of the gaps between neighbours, the heights of one chosen pair and the
 * logarithmic ratio of each successive pair. The whole set goes to a least-squares fit only when
 * the heights are above the zero line and the x values differ, because the fit takes logarithms
 * and divides by the spread in x.
 */
#include "OscillogramMeasurements.h"

#include "ComputationError.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = ComputationError::Kind;

// The plain least-squares line through ln A against x, its slope's standard error from the
// residuals (none for two points, which the line passes through).
DampingFit fitted(std::span<const Extreme> maxima, double zeroLine, double meanDistance,
                  Confidence confidence) {
    const double n = static_cast<double>(maxima.size());
    double meanX = 0.0, meanLn = 0.0;
    for (const Extreme& m : maxima) {
        meanX += m.x / n;
        meanLn += std::log(m.y - zeroLine) / n;
    }
    double sxx = 0.0, sxy = 0.0;
    for (const Extreme& m : maxima) {
        sxx += (m.x - meanX) * (m.x - meanX);
        sxy += (m.x - meanX) * (std::log(m.y - zeroLine) - meanLn);
    }
    // Heights 8, 4 and 2 at x = 0, 1 and 2 give a slope of -0.693, so beta is 0.693, and a mean
    // distance of 1 makes lambda 0.693 too.
    const double slope = sxy / sxx;
    DampingFit fit;
    fit.count = maxima.size();
    fit.beta = -slope;
    fit.lambda = fit.beta * meanDistance;
    if (maxima.size() >= 3) {
        double residuals = 0.0;
        for (const Extreme& m : maxima) {
            const double r = std::log(m.y - zeroLine) - meanLn - slope * (m.x - meanX);
            residuals += r * r;
        }
        // The line uses up two degrees of freedom, so two points would divide by zero here; the
        // guard above leaves the errors at their defaults.
        fit.betaError = std::sqrt(residuals / (n - 2.0) / sxx);
        fit.lambdaError = fit.betaError * std::fabs(meanDistance);
        fit.halfWidth = studentCoefficient(confidence, maxima.size() - 2) * fit.lambdaError;
    }
    return fit;
}

} // namespace

OscillogramMeasurements measureOscillogram(std::span<const Extreme> extremes, double zeroLine,
                                           std::size_t pair, Confidence confidence) {
    std::vector<Extreme> maxima;
    for (const Extreme& e : extremes) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            throw ComputationError(Kind::InvalidArgument);
        if (e.maximum)
            maxima.push_back(e);
    }
    if (!std::isfinite(zeroLine) || maxima.size() < 2 || pair + 1 >= maxima.size())
        throw ComputationError(Kind::InvalidArgument);
    // Distances and pairs below rely on neighbours in this vector being neighbours in x.
    std::sort(maxima.begin(), maxima.end(),
              [](const Extreme& a, const Extreme& b) { return a.x < b.x; });

    OscillogramMeasurements result;
    std::vector<double> distances;
    for (std::size_t i = 1; i < maxima.size(); ++i)
        distances.push_back(maxima[i].x - maxima[i - 1].x);
    result.distance = seriesStatistics(distances, confidence);

    result.pair = pair;
    result.amplitude = maxima[pair].y - zeroLine;
    result.amplitudeLater = maxima[pair + 1].y - zeroLine;
    if (!(result.amplitude > 0.0) || !(result.amplitudeLater > 0.0))
        throw ComputationError(Kind::InvalidArgument);

    bool allAbove = true;
    for (std::size_t i = 0; i + 1 < maxima.size(); ++i) {
        const double first = maxima[i].y - zeroLine;
        const double second = maxima[i + 1].y - zeroLine;
        allAbove = allAbove && first > 0.0 && second > 0.0;
        // A pair without a ratio still takes its place, so the index here matches the pair number.
        // Heights 8 and 4 give ln 2, about 0.693.
        result.pairLambdas.push_back(
            first > 0.0 && second > 0.0 ? std::optional(std::log(first / second)) : std::nullopt);
    }
    // Two maxima at the same x (a marker dropped on another) leave no line to fit.
    const bool spread = maxima.front().x < maxima.back().x;
    if (allAbove && spread)
        result.fit = fitted(maxima, zeroLine, *result.distance.mean, confidence);
    return result;
}

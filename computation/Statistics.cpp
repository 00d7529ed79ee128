#include "Statistics.h"

#include "ComputationError.h"
#include "StudentsT.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = ComputationError::Kind;

double finite(double value, const FailureSubject& subject) {
    if (!std::isfinite(value))
        throw ComputationError(Kind::Overflow, subject);
    return value;
}

} // namespace

double probability(Confidence confidence) {
    switch (confidence) {
    case Confidence::P90:
        return 0.90;
    case Confidence::P95:
        return 0.95;
    case Confidence::P99:
        return 0.99;
    }
    return 0.95;
}

double studentCoefficient(Confidence confidence, std::size_t degreesOfFreedom) {
    if (degreesOfFreedom == 0)
        throw ComputationError(Kind::InvalidArgument);
    const StudentsT distribution(static_cast<double>(degreesOfFreedom));
    const double t = boost::math::quantile(distribution, (1.0 + probability(confidence)) / 2.0);
    if (!std::isfinite(t))
        throw ComputationError(Kind::InvalidArgument);
    return t;
}

SeriesStatistics seriesStatistics(std::span<const double> values, Confidence confidence,
                                  FailureSubject subject) {
    SeriesStatistics result;
    result.count = values.size();
    result.confidence = confidence;
    if (values.empty())
        return result;

    double largest = 0.0;
    for (const double value : values) {
        if (std::isnan(value))
            throw ComputationError(Kind::InvalidArgument, subject);
        if (std::isinf(value))
            throw ComputationError(Kind::Overflow, subject);
        largest = std::max(largest, std::fabs(value));
    }

    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    if (*lowest == *highest) {
        // Summing would round the mean of equal values away from the value itself.
        result.mean = values.front();
        if (values.size() >= 2) {
            Spread none;
            none.studentCoefficient = studentCoefficient(confidence, values.size() - 1);
            if (values.front() != 0.0)
                none.relativeErrorPercent = 0.0;
            result.spread = none;
        }
        return result;
    }

    // Scaled by a power of two, which is exact, every value lies below 2 in magnitude:
    // neither the sum nor the squares can overflow, nor the squares of tiny values underflow.
    const int scale = std::ilogb(largest);
    const double n = static_cast<double>(values.size());
    double sum = 0.0;
    for (const double value : values)
        sum += std::scalbn(value, -scale);
    const double scaledMean = sum / n;
    double squares = 0.0;
    for (const double value : values) {
        const double deviation = std::scalbn(value, -scale) - scaledMean;
        squares += deviation * deviation;
    }
    const double scaledDeviation = std::sqrt(squares / (n - 1.0));
    const double scaledError = scaledDeviation / std::sqrt(n);

    Spread spread;
    spread.studentCoefficient = studentCoefficient(confidence, values.size() - 1);
    spread.standardDeviation = finite(std::scalbn(scaledDeviation, scale), subject);
    spread.standardError = finite(std::scalbn(scaledError, scale), subject);
    spread.halfWidth = finite(std::scalbn(spread.studentCoefficient * scaledError, scale), subject);
    const double mean = finite(std::scalbn(scaledMean, scale), subject);
    // Beside a mean of nearly zero, such as a denormal left over from values that cancel,
    // the relative error may exceed the range: then it is not given, as for a zero mean.
    if (mean != 0.0) {
        const double percent = spread.halfWidth / std::fabs(mean) * 100.0;
        if (std::isfinite(percent))
            spread.relativeErrorPercent = percent;
    }
    result.mean = mean;
    result.spread = spread;
    return result;
}

#include "Grubbs.h"

#include "ComputationError.h"
#include "StudentsT.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = ComputationError::Kind;

} // namespace

double grubbsCriticalValue(Confidence confidence, std::size_t count) {
    if (count < 3)
        throw ComputationError(Kind::InvalidArgument);
    const double n = static_cast<double>(count);
    const StudentsT distribution(n - 2.0);
    // The upper quantile taken as the complement, which keeps its digits however small the
    // level is.
    const double level = (1.0 - probability(confidence)) / (2.0 * n);
    const double t = boost::math::quantile(boost::math::complement(distribution, level));
    if (!std::isfinite(t))
        throw ComputationError(Kind::InvalidArgument);
    return (n - 1.0) / std::sqrt(n) * std::sqrt(t * t / (n - 2.0 + t * t));
}

std::optional<GrubbsSuspect> grubbsSuspect(std::span<const double> values, Confidence confidence,
                                           FailureSubject subject) {
    double largest = 0.0;
    for (const double value : values) {
        if (std::isnan(value))
            throw ComputationError(Kind::InvalidArgument, subject);
        if (std::isinf(value))
            throw ComputationError(Kind::Overflow, subject);
        largest = std::max(largest, std::fabs(value));
    }
    if (values.size() < 3)
        return std::nullopt;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    if (*lowest == *highest)
        return std::nullopt;

    // G does not change with the scale: scaled by a power of two, exactly, every value lies
    // below 2 in magnitude, so neither sums nor squares leave the range. Taken from the
    // first value, the values of a close series keep every digit in which they differ: a
    // mean rounded to one of them would otherwise make the deviations of values a few units
    // of their last place apart, and G, wrong by far.
    const int scale = std::ilogb(largest);
    const double origin = std::scalbn(values.front(), -scale);
    const auto offset = [&](double value) { return std::scalbn(value, -scale) - origin; };
    const double n = static_cast<double>(values.size());
    double sum = 0.0;
    for (const double value : values)
        sum += offset(value);
    const double mean = sum / n;
    double squares = 0.0;
    std::size_t farthest = 0;
    double farthestDeviation = -1.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double deviation = offset(values[i]) - mean;
        squares += deviation * deviation;
        if (std::fabs(deviation) > farthestDeviation) {
            farthestDeviation = std::fabs(deviation);
            farthest = i;
        }
    }
    const double deviation = std::sqrt(squares / (n - 1.0));
    const GrubbsSuspect suspect{farthest, farthestDeviation / deviation,
                                grubbsCriticalValue(confidence, values.size())};
    if (!(suspect.statistic > suspect.criticalValue))
        return std::nullopt;
    return suspect;
}

#pragma once

#include "FailureSubject.h"

#include <cstddef>
#include <optional>
#include <span>

// The confidence probabilities P that a report gives an interval with.
enum class Confidence { P90, P95, P99 };

// P as a number: 0.90, 0.95 or 0.99.
double probability(Confidence confidence);

// Student's coefficient of a two-sided interval: t with P(|T| <= t) = P for Student's
// distribution with the given degrees of freedom, the (1 + P) / 2 quantile. Zero degrees of
// freedom raise InvalidArgument.
double studentCoefficient(Confidence confidence, std::size_t degreesOfFreedom);

// What only a series of at least two values has.
struct Spread {
    double standardDeviation = 0.0;  // s, the sample standard deviation (divisor n - 1)
    double standardError = 0.0;      // s / √n, that of the mean
    double studentCoefficient = 0.0; // t(P, n - 1)
    double halfWidth = 0.0;          // Δ = t · s / √n, the confidence interval's half-width
    // Δ / |x̄| in per cent; none when the mean is zero, or so near zero that this is beyond
    // the double range.
    std::optional<double> relativeErrorPercent;
};

// The statistics of the series of one quantity's values.
struct SeriesStatistics {
    std::size_t count = 0;        // n
    std::optional<double> mean;   // x̄; none for an empty series
    std::optional<Spread> spread; // none for fewer than two values
    Confidence confidence = Confidence::P95;
};

// Computes n, the mean and, from two values on, the spread of a series at the confidence P.
// Values whose squares overflow are handled: only a result beyond the double range raises
// Overflow. A series of equal values has s = 0 and Δ = 0 exactly, and its mean is the value.
// An infinite value raises Overflow and a NaN InvalidArgument. Failures name `subject`,
// usually the journal's column of the quantity.
SeriesStatistics seriesStatistics(std::span<const double> values,
                                  Confidence confidence = Confidence::P95,
                                  FailureSubject subject = {});

#pragma once

#include "Extremes.h"
#include "Statistics.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The damping of all maxima at once: the least-squares line ln A = c − β t through the
// heights A of the maxima against their x, with its standard error, and λ = β x̄.
struct DampingFit {
    double beta = 0.0;        // β, per unit of x
    double betaError = 0.0;   // its standard error (0 for two maxima)
    double lambda = 0.0;      // λ = β x̄, the decrement per period
    double lambdaError = 0.0; // that of λ from β's alone: x̄'s is far smaller
    double halfWidth = 0.0;   // of λ: t(P, n − 2) times lambdaError, 0 for two maxima
    std::size_t count = 0;    // the maxima fitted
};

// What the marked maxima give, in the trace's units (divisions, or the file's time).
struct OscillogramMeasurements {
    // x: the distances between successive maxima, their mean, s and confidence interval.
    SeriesStatistics distance;
    // The chosen pair: A(t) and A(t+T) as heights from the zero line, and its λ.
    std::size_t pair = 0;
    double amplitude = 0.0;      // A(t), the pair's first maximum
    double amplitudeLater = 0.0; // A(t+T), its second
    // For each pair of successive maxima, λ = ln(A_i / A_i+1), as the calculator takes it
    // from A(t) and A(t+T); none where a height is not above the zero line.
    std::vector<std::optional<double>> pairLambdas;
    // From all maxima; none when a height is not above the zero line.
    std::optional<DampingFit> fit;
};

// Measures the maxima (the entries with `maximum` set, in any order: they are taken in
// increasing x) against the zero line, A(t) and A(t+T) from the pair starting at the
// pair-th maximum. Fewer than two maxima, a pair beyond the last, or the chosen pair's
// heights not above the zero line raise InvalidArgument: the window says what is missing.
OscillogramMeasurements measureOscillogram(std::span<const Extreme> extremes, double zeroLine,
                                           std::size_t pair = 0,
                                           Confidence confidence = Confidence::P95);

#pragma once

#include "OscillogramGenerator.h"

#include <cstddef>
#include <optional>
#include <string>

// How the whole reading of a generated picture (graticule, trace, extremes, zero line,
// measurements) compares with its truth.
struct OscillogramScore {
    bool graticuleFound = false; // 10 x 8, every crossing within 0.05 division of the truth
    bool maximaExact = false;    // every maximum found, none invented
    // Relative errors; none where the reading gave no value.
    std::optional<double> distance;       // x
    std::optional<double> amplitude;      // A(t), the first maximum's
    std::optional<double> amplitudeLater; // A(t+T)
    std::optional<double> lambda;         // from all maxima
};

OscillogramScore scoreOscillogram(const GeneratedOscillogram& picture);

// The shares of pictures within the goals: x within 0.5 %, the amplitudes within 2 %, λ
// within 3 %.
struct OscillogramTally {
    std::size_t pictures = 0;
    std::size_t graticules = 0;
    std::size_t maxima = 0;
    std::size_t distances = 0;
    std::size_t amplitudes = 0;
    std::size_t lambdas = 0;

    void add(const OscillogramScore& score);
    double share(std::size_t count) const;
    std::string summary() const;
};

/*
 * Runs the full reading of a generated picture and turns its departures from the known truth into
 * a score, then counts scores against fixed goals. Scoring goes stage by stage, and a stage that
 * yields nothing ends it, leaving the later fields at their defaults. The tally treats such empty
 * fields as misses.
 */
#include "OscillogramAccuracy.h"

#include "ComputationError.h"
#include "GraticuleFinder.h"
#include "OscillogramMeasurements.h"
#include "TraceFinder.h"

#include <cmath>
#include <cstdio>

namespace {

// The truth is the divisor and must not be zero.
double relative(double value, double truth) {
    return std::fabs(value - truth) / std::fabs(truth);
}

bool sameGrid(const Graticule& found, const GeneratedOscillogram& picture) {
    if (found.columns != 10 || found.rows != 8)
        return false;
    const GraticuleMap truth = GraticuleMap::fromCorners(picture.corners, 10, 8);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 8; ++j) {
            // Each true crossing goes to pixels and back through the found map, so the error is in
            // divisions whatever the picture's size or tilt: 0.03 off both ways passes (0.042),
            // 0.04 fails (0.057).
            const PlanePoint p = found.map.toGraticule(truth.toPixel({double(i), double(j)}));
            if (std::hypot(p.x - i, p.y - j) > 0.05)
                return false;
        }
    return true;
}

} // namespace

OscillogramScore scoreOscillogram(const GeneratedOscillogram& picture) {
    OscillogramScore score;
    const std::optional<Graticule> graticule = findGraticule(picture.view());
    if (!graticule)
        return score;
    // A wrong grid does not stop the scoring; the later errors are then measured in its scale.
    score.graticuleFound = sameGrid(*graticule, picture);
    const Trace trace = findTrace(picture.view(), graticule->map);
    const std::vector<Extreme> extremes = findExtremes(trace);
    std::vector<Extreme> maxima;
    for (const Extreme& e : extremes)
        if (e.maximum)
            maxima.push_back(e);
    std::size_t matched = 0;
    for (const Extreme& truth : picture.maxima)
        for (const Extreme& found : maxima)
            if (std::fabs(found.x - truth.x) < 0.15 * picture.period) {
                ++matched;
                break;
            }
    // Both counts are needed: 5 true maxima all matched by 6 found ones still fail, as one is
    // invented.
    score.maximaExact = matched == picture.maxima.size() && maxima.size() == matched;
    const std::optional<double> zero = zeroLineOf(extremes, trace);
    if (!zero)
        return score;
    // measureOscillogram throws when, for example, there are fewer than two maxima; the score then
    // keeps what was set before.
    try {
        const OscillogramMeasurements m = measureOscillogram(extremes, *zero);
        score.distance = relative(*m.distance.mean, picture.period);
        // The amplitudes belong to the first two maxima, so with one missed or invented they could
        // be compared with the wrong peaks.
        if (score.maximaExact && picture.maxima.size() >= 2) {
            score.amplitude = relative(m.amplitude, picture.maxima[0].y - picture.zero);
            score.amplitudeLater = relative(m.amplitudeLater, picture.maxima[1].y - picture.zero);
        }
        if (m.fit)
            score.lambda = relative(m.fit->lambda, picture.lambda);
    } catch (const ComputationError&) {
    }
    return score;
}

void OscillogramTally::add(const OscillogramScore& score) {
    ++pictures;
    graticules += score.graticuleFound;
    maxima += score.maximaExact;
    distances += score.distance && *score.distance <= 0.005;
    // Both amplitudes must meet the goal: errors of 1.5 % and 2.5 % count as a miss.
    amplitudes += score.amplitude && score.amplitudeLater && *score.amplitude <= 0.02 &&
                  *score.amplitudeLater <= 0.02;
    lambdas += score.lambda && *score.lambda <= 0.03;
}

// The share is of all pictures added, failed readings included: 7 of 8 give 87.5. An empty tally
// gives 0 instead of dividing by zero.
double OscillogramTally::share(std::size_t count) const {
    return pictures == 0 ? 0.0 : 100.0 * static_cast<double>(count) / static_cast<double>(pictures);
}

std::string OscillogramTally::summary() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%zu pictures: graticule %.1f %%, maxima %.1f %%, x %.1f %%, A(t) and A(t+T) "
                  "%.1f %%, lambda %.1f %%",
                  pictures, share(graticules), share(maxima), share(distances), share(amplitudes),
                  share(lambdas));
    return text;
}

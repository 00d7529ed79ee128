#include "Extremes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Samples = std::vector<TraceSample>;

double edgeOf(const TraceSample& s, bool maximum) {
    return maximum ? s.upper : s.lower;
}

// The value a quantile of the way up the sorted values.
double quantile(std::vector<double> values, double q) {
    const auto at = static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

// The smallest swing taken for an extreme: a few per cent of the trace's whole height, and
// well above the wobble of neighbouring samples, which noise makes.
double smallestSwing(const Samples& samples) {
    std::vector<double> heights, wobble;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        heights.push_back(samples[i].y);
        if (i > 0 && i + 1 < samples.size())
            wobble.push_back(std::fabs(samples[i].y - (samples[i - 1].y + samples[i + 1].y) / 2.0));
    }
    const double range = quantile(heights, 0.995) - quantile(heights, 0.005);
    return std::max(0.06 * range, 8.0 * quantile(wobble, 0.5));
}

// The extremes as the trace's swings show them, each at its sample: a maximum is taken once
// the trace has fallen `swing` below it, a minimum once it has risen as much.
std::vector<std::size_t> swings(const Samples& samples, double swing, std::vector<bool>& kinds) {
    std::vector<std::size_t> found;
    std::size_t high = 0, low = 0;
    int looking = 0; // +1 for a maximum, -1 for a minimum, 0 at first
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double y = samples[i].y;
        if (y > samples[high].y)
            high = i;
        if (y < samples[low].y)
            low = i;
        if (looking >= 0 && y < samples[high].y - swing) {
            found.push_back(high);
            kinds.push_back(true);
            looking = -1;
            low = i;
        } else if (looking <= 0 && y > samples[low].y + swing) {
            found.push_back(low);
            kinds.push_back(false);
            looking = 1;
            high = i;
        }
    }
    // The last swing not yet confirmed by a fall (or rise) after it.
    const std::size_t last = looking > 0 ? high : low;
    if (looking != 0 && last + 1 < samples.size()) {
        found.push_back(last);
        kinds.push_back(looking > 0);
    }
    return found;
}

struct Parabola {
    double c0 = 0.0, c1 = 0.0, c2 = 0.0;
};

// The least-squares parabola through the points, in d = x - centre; none for fewer than
// three distinct points.
std::optional<Parabola> parabolaThrough(const Samples& samples, std::size_t from, std::size_t to,
                                        double centre, bool maximum) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, t0 = 0, t1 = 0, t2 = 0;
    for (std::size_t i = from; i <= to; ++i) {
        const double d = samples[i].x - centre;
        const double y = edgeOf(samples[i], maximum);
        s0 += 1;
        s1 += d;
        s2 += d * d;
        s3 += d * d * d;
        s4 += d * d * d * d;
        t0 += y;
        t1 += y * d;
        t2 += y * d * d;
    }
    // The normal equations by Cramer's rule.
    auto det = [](double a, double b, double c, double d, double e, double f, double g, double h,
                  double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double whole = det(s0, s1, s2, s1, s2, s3, s2, s3, s4);
    if (s0 < 3 || !(std::fabs(whole) > 0.0))
        return std::nullopt;
    return Parabola{det(t0, s1, s2, t1, s2, s3, t2, s3, s4) / whole,
                    det(s0, t0, s2, s1, t1, s3, s2, t2, s4) / whole,
                    det(s0, s1, t0, s1, s2, t1, s2, s3, t2) / whole};
}

// The first sample at or after x, and the last at or before it.
std::size_t firstFrom(const Samples& samples, double x) {
    return static_cast<std::size_t>(
        std::lower_bound(samples.begin(), samples.end(), x,
                         [](const TraceSample& s, double v) { return s.x < v; }) -
        samples.begin());
}

// The extreme near the sample `at`, refined by a parabola over the samples within the
// half-width `reach` of it, and again around the parabola's vertex. None when the reach
// runs past an end of the trace.
std::optional<Extreme> refined(const Samples& samples, std::size_t at, bool maximum, double reach) {
    double centre = samples[at].x;
    std::optional<Extreme> result;
    for (int round = 0; round < 2; ++round) {
        std::size_t from = firstFrom(samples, centre - reach);
        const std::size_t end = firstFrom(samples, centre + reach);
        if (from == 0 || end >= samples.size() || at == 0 || at + 1 >= samples.size())
            return std::nullopt; // the reach runs past an end of the trace
        // At least one sample on each side of the one at the extreme.
        from = std::min(from, at - 1);
        const std::size_t to = std::max(end - 1, at + 1);
        const std::optional<Parabola> p = parabolaThrough(samples, from, to, centre, maximum);
        const double d = p ? -p->c1 / (2.0 * p->c2) : 0.0;
        // Where the samples do not bend as a parabola would (a spike a few samples wide),
        // the highest (lowest) of them is the extreme.
        if (!p || (maximum ? p->c2 >= 0.0 : p->c2 <= 0.0) || std::fabs(d) > reach) {
            std::size_t best = from;
            for (std::size_t i = from; i <= to; ++i)
                if (maximum ? samples[i].upper > samples[best].upper
                            : samples[i].lower < samples[best].lower)
                    best = i;
            return Extreme{samples[best].x, edgeOf(samples[best], maximum), maximum};
        }
        result = Extreme{centre + d, p->c0 - p->c1 * p->c1 / (4.0 * p->c2), maximum};
        centre += d;
        at = std::min(firstFrom(samples, centre), samples.size() - 1);
    }
    return result;
}

// The half-width of the parabola's reach at an extreme: a tenth of the period, and on a
// picture no further than where the line climbs at one unit per unit, past which its edges
// stand off its centre by more than half its width.
double reachOf(const Trace& trace, std::size_t at, double period, double swing) {
    double reach = period / 10.0;
    if (trace.halfWidth > 0.0) {
        const double omega = 2.0 * std::numbers::pi / period;
        reach = std::min(reach, 1.0 / (std::max(swing / 2.0, 1e-12) * omega * omega));
    }
    // Never fewer than the neighbouring samples.
    const Samples& s = trace.samples;
    const double spacing =
        std::max(s[std::min(at + 1, s.size() - 1)].x - s[at].x, s[at].x - s[at > 0 ? at - 1 : 0].x);
    return std::max(reach, 1.5 * spacing);
}

// The extreme refined near the sample `at`. A file's samples scatter with the scope's
// noise, not by a line's width: its extreme is placed by a parabola over a fifth of the
// period, whose vertex is where a tenth's is but steadier, and its height taken from one
// over a tenth, which bends with the cosine more closely.
std::optional<Extreme> refinedAt(const Trace& trace, std::size_t at, bool maximum, double period,
                                 double height) {
    const double reach = reachOf(trace, at, period, height);
    if (trace.halfWidth > 0.0)
        return refined(trace.samples, at, maximum, reach);
    // Every extreme placed over the same reach: a damped peak leans, which moves each
    // vertex alike and so leaves the distances between them, unless the reaches differ.
    // An extreme too near an end of the file for the reach is not taken.
    const std::optional<Extreme> placed = refined(trace.samples, at, maximum, 2.0 * reach);
    const std::optional<Extreme> measured = refined(trace.samples, at, maximum, reach);
    if (!placed || !measured)
        return std::nullopt;
    return Extreme{placed->x, measured->y, maximum};
}

// The extremes kept alternating in increasing x: where one was not taken, of the two of a
// kind beside each other the farther out stays; one that refining moved onto or past the
// one before it goes.
std::vector<Extreme> alternating(const std::vector<Extreme>& extremes) {
    std::vector<Extreme> kept;
    for (const Extreme& e : extremes) {
        if (!kept.empty() && e.x <= kept.back().x)
            continue;
        if (!kept.empty() && e.maximum == kept.back().maximum) {
            if (e.maximum ? e.y > kept.back().y : e.y < kept.back().y)
                kept.back() = e;
            continue;
        }
        kept.push_back(e);
    }
    return kept;
}

double medianOf(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

} // namespace

std::vector<Extreme> findExtremes(const Trace& trace) {
    const Samples& samples = trace.samples;
    if (samples.size() < 5)
        return {};
    const double swing = smallestSwing(samples);
    if (!(swing > 0.0))
        return {};
    std::vector<bool> kinds;
    const std::vector<std::size_t> found = swings(samples, swing, kinds);
    if (found.size() < 2)
        return {};
    std::vector<double> halves;
    for (std::size_t i = 1; i < found.size(); ++i)
        halves.push_back(samples[found[i]].x - samples[found[i - 1]].x);
    const double period = 2.0 * medianOf(halves);

    std::vector<Extreme> extremes;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const std::size_t at = found[k];
        const bool maximum = kinds[k];
        // The height of its swing: from the extremes of the other kind beside it.
        double other = 0.0;
        int others = 0;
        for (const std::size_t n : {k - 1, k + 1})
            if (n < found.size()) {
                other += samples[found[n]].y;
                ++others;
            }
        const double height = std::fabs(samples[at].y - other / others);
        // The first extreme needs the trace to come to it from below a maximum (above a
        // minimum) too, and the last to leave it so: else the trace may begin or end on it.
        // Nor is an extreme taken that is nearer an end than a tenth of the period: the
        // line's cap and glow bend there whether the trace does or not.
        if (samples[at].x - samples.front().x < period / 10.0 ||
            samples.back().x - samples[at].x < period / 10.0)
            continue;
        const bool onEdge = k == 0 || k + 1 == found.size();
        if (onEdge) {
            const std::size_t from = k == 0 ? 0 : at;
            const std::size_t to = k == 0 ? at : samples.size() - 1;
            double farthest = 0.0;
            for (std::size_t i = from; i <= to; ++i)
                farthest = std::max(farthest, maximum ? samples[at].y - samples[i].y
                                                      : samples[i].y - samples[at].y);
            if (farthest < 0.25 * swing)
                continue;
        }
        if (auto e = refinedAt(trace, at, maximum, period, height))
            extremes.push_back(*e);
    }
    return alternating(extremes);
}

std::optional<Extreme> extremeNear(const Trace& trace, double x, bool maximum, double period) {
    const Samples& samples = trace.samples;
    if (samples.size() < 5 || !(period > 0.0) || !std::isfinite(x))
        return std::nullopt;
    const std::size_t from = firstFrom(samples, x - period / 4.0);
    const std::size_t to = std::min(firstFrom(samples, x + period / 4.0), samples.size() - 1);
    if (from >= to)
        return std::nullopt;
    std::size_t best = from;
    double top = samples[from].upper, bottom = samples[from].lower;
    for (std::size_t i = from; i <= to; ++i) {
        if (maximum ? samples[i].upper > samples[best].upper
                    : samples[i].lower < samples[best].lower)
            best = i;
        top = std::max(top, samples[i].upper);
        bottom = std::min(bottom, samples[i].lower);
    }
    // Where the trace only climbs or falls there is no extreme to put the marker on.
    if (best == from || best == to)
        return std::nullopt;
    return refinedAt(trace, best, maximum, period, top - bottom);
}

std::optional<double> zeroLineOf(std::span<const Extreme> extremes, const Trace& trace) {
    // Three extremes in a row, half a period apart, decay by one factor from the zero line
    // z: (z - b)^2 = (a - z)(c - z) for the outer two a, c and the middle one b.
    std::vector<double> estimates;
    for (std::size_t i = 1; i + 1 < extremes.size(); ++i) {
        const Extreme& a = extremes[i - 1];
        const Extreme& b = extremes[i];
        const Extreme& c = extremes[i + 1];
        if (a.maximum != c.maximum || a.maximum == b.maximum)
            continue;
        const double denominator = a.y + c.y - 2.0 * b.y;
        if (std::fabs(denominator) > 0.0)
            estimates.push_back((a.y * c.y - b.y * b.y) / denominator);
    }
    if (!estimates.empty())
        return medianOf(std::move(estimates));
    if (trace.samples.empty())
        return std::nullopt;
    double sum = 0.0;
    for (const TraceSample& s : trace.samples)
        sum += s.y;
    return sum / static_cast<double>(trace.samples.size());
}

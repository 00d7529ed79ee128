#include "TraceFinder.h"

#include "PictureScores.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The score between pixels, bilinear; none off the picture.
std::optional<double> scoreAt(const PictureScores& scores, PlanePoint p) {
    const double x = p.x - 0.5, y = p.y - 0.5;
    if (!(x >= 0.0) || !(y >= 0.0) || x > static_cast<double>(scores.width - 1) ||
        y > static_cast<double>(scores.height - 1))
        return std::nullopt;
    const auto x0 = std::min(static_cast<std::size_t>(x), scores.width - 2);
    const auto y0 = std::min(static_cast<std::size_t>(y), scores.height - 2);
    const double fx = x - static_cast<double>(x0), fy = y - static_cast<double>(y0);
    const float* row = &scores.trace[y0 * scores.width + x0];
    const float* next = row + scores.width;
    return (1 - fy) * ((1 - fx) * row[0] + fx * row[1]) + fy * ((1 - fx) * next[0] + fx * next[1]);
}

// Where the trace crosses one of the graticule's verticals: its upper and lower edges,
// where the score passes the trace's level, and the centre of its weight, all as heights.
struct Crossing {
    double upper = 0.0;
    double lower = 0.0;
    double centre = 0.0;
};

// The scores down the vertical at one x, from the top height down in steps, crossed.
std::optional<Crossing> crossingOf(const std::vector<std::optional<double>>& column, double top,
                                   double step, double level) {
    auto heightOf = [&](double index) { return top - index * step; };
    // The height where the score passes the level between samples i and i + 1.
    auto edge = [&](std::size_t i) {
        const double a = *column[i], b = *column[i + 1];
        const double fraction = b != a ? (level - a) / (b - a) : 0.5;
        return heightOf(static_cast<double>(i) + std::clamp(fraction, 0.0, 1.0));
    };
    std::optional<Crossing> found;
    double weight = 0.0, moment = 0.0;
    for (std::size_t i = 0; i < column.size();) {
        if (!column[i] || *column[i] <= level) {
            ++i;
            continue;
        }
        // A run of the trace's samples. One well below the vertical's peak is not the
        // trace's but a speck of noise, or a graticule's line where the trace is faint.
        const std::size_t start = i;
        double highest = 0.0, runWeight = 0.0, runMoment = 0.0;
        for (; i < column.size() && column[i] && *column[i] > level; ++i) {
            highest = std::max(highest, *column[i]);
            runWeight += *column[i] - level;
            runMoment += (*column[i] - level) * heightOf(static_cast<double>(i));
        }
        if (highest < 1.6 * level)
            continue;
        const double upper = start > 0 && column[start - 1] ? edge(start - 1) : heightOf(start);
        const double lower =
            i < column.size() && column[i] ? edge(i - 1) : heightOf(static_cast<double>(i - 1));
        if (!found)
            found = Crossing{upper, lower, 0.0};
        found->lower = lower;
        weight += runWeight;
        moment += runMoment;
    }
    if (found)
        found->centre = moment / weight;
    return found;
}

// The samples that join up into stretches of the line: a sample beside the one before it
// and overlapping it in height, give or take a few steps. Specks beyond the trace's ends or
// in a gap it leaves stand alone, or in stretches too short to be the trace's.
std::vector<TraceSample> connected(const std::vector<TraceSample>& samples, double step) {
    std::vector<TraceSample> kept, stretch;
    const double slack = 3.0 * step;
    auto close = [&] {
        if (stretch.size() >= 12)
            kept.insert(kept.end(), stretch.begin(), stretch.end());
        stretch.clear();
    };
    for (const TraceSample& s : samples) {
        if (!stretch.empty()) {
            const TraceSample& last = stretch.back();
            if (s.x - last.x > 4.0 * step || s.lower > last.upper + slack ||
                s.upper < last.lower - slack)
                close();
        }
        stretch.push_back(s);
    }
    close();
    return kept;
}

double quantileOf(std::vector<double> values, double q) {
    const auto at = static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

} // namespace

Trace findTrace(const PictureView& picture, const GraticuleMap& map) {
    Trace trace;
    if (!picture.isWhole() || picture.width < 2 || picture.height < 2)
        return trace;
    const PictureScores scores = pictureScoresOf(picture);
    if (!(scores.traceLevel > 0.0f))
        return trace;
    // The trace is followed along the graticule's own verticals, not the picture's columns:
    // on a turned photo a steep stretch would cross a column more than once.
    const double width = static_cast<double>(picture.width);
    const double height = static_cast<double>(picture.height);
    const PlanePoint centre = map.toGraticule({width / 2.0, height / 2.0});
    const PlanePoint below = map.toGraticule({width / 2.0, height / 2.0 + 1.0});
    const double step = std::hypot(centre.x - below.x, centre.y - below.y);
    double left = centre.x, right = centre.x, bottom = centre.y, top = centre.y;
    for (const PlanePoint corner : {PlanePoint{0, 0}, PlanePoint{width, 0},
                                    PlanePoint{width, height}, PlanePoint{0, height}}) {
        const PlanePoint g = map.toGraticule(corner);
        left = std::min(left, g.x);
        right = std::max(right, g.x);
        bottom = std::min(bottom, g.y);
        top = std::max(top, g.y);
    }
    if (!(step > 0.0) || !std::isfinite(left + right + bottom + top) ||
        (right - left) / step > 4.0 * (width + height) ||
        (top - bottom) / step > 4.0 * (width + height))
        return trace;

    const auto count = static_cast<std::size_t>((top - bottom) / step) + 1;
    std::vector<std::optional<double>> column(count);
    std::vector<double> thickness;
    for (double x = left + step / 2.0; x < right; x += step) {
        double highest = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            column[i] = scoreAt(scores, map.toPixel({x, top - static_cast<double>(i) * step}));
            highest = std::max(highest, column[i].value_or(0.0));
        }
        // The level is half the trace's own peak in this vertical: where glare washes its
        // colour out, the line is still cut at half its height, its middle unmoved.
        if (highest < 0.7 * scores.traceLevel)
            continue;
        if (const auto c = crossingOf(column, top, step, 0.5 * highest)) {
            trace.samples.push_back({x, c->centre, c->upper, c->lower});
            thickness.push_back(c->upper - c->lower);
        }
    }
    trace.samples = connected(trace.samples, step);
    if (trace.samples.size() < 5) {
        trace.samples.clear();
        return trace;
    }
    thickness.clear();
    for (const TraceSample& s : trace.samples)
        thickness.push_back(s.upper - s.lower);
    // The line is thinnest, its true width, where it runs level: at its flattest extremes,
    // a few of all its samples.
    trace.halfWidth = 0.5 * quantileOf(thickness, 0.03);
    for (TraceSample& s : trace.samples) {
        s.upper -= trace.halfWidth;
        s.lower += trace.halfWidth;
    }
    return trace;
}

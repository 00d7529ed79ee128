#include "GraticuleFinder.h"

#include "ComputationError.h"
#include "PictureScores.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The grey scores block-averaged down to about this many pixels across, where the lines'
// directions and places are searched; they are then followed at full size.
constexpr double searchSize = 600.0;
constexpr double steepestTilt = 6.5 * std::numbers::pi / 180.0;
constexpr int tiltSteps = 65;
// A line is narrower than this, at the search's size, where its neighbours are the screen.
constexpr std::ptrdiff_t lineReach = 5;
// How many tilt steps either way a line may lean from the others: a keystone of 6 % leans
// the outer lines by about 2°.
constexpr int tiltSpread = 12;

struct Grid {
    std::vector<float> values;
    std::size_t width = 0;
    std::size_t height = 0;
    float at(std::size_t x, std::size_t y) const { return values[y * width + x]; }
};

Grid shrunk(const PictureScores& scores, std::size_t factor) {
    Grid grid;
    grid.width = scores.width / factor;
    grid.height = scores.height / factor;
    grid.values.assign(grid.width * grid.height, 0.0f);
    for (std::size_t y = 0; y < grid.height * factor; ++y)
        for (std::size_t x = 0; x < grid.width * factor; ++x)
            grid.values[(y / factor) * grid.width + x / factor] +=
                scores.grey[y * scores.width + x];
    return grid;
}

// What stands out of a profile as a narrow peak: its height above the higher of the two
// values a line's width away, so that the edge of a broad glare gives nothing.
std::vector<double> ridges(const std::vector<double>& profile, std::ptrdiff_t reach) {
    const auto n = static_cast<std::ptrdiff_t>(profile.size());
    std::vector<double> result(profile.size(), 0.0);
    for (std::ptrdiff_t i = reach; i + reach < n; ++i)
        result[static_cast<std::size_t>(i)] =
            std::max(0.0, profile[static_cast<std::size_t>(i)] -
                              std::max(profile[static_cast<std::size_t>(i - reach)],
                                       profile[static_cast<std::size_t>(i + reach)]));
    return result;
}

// The sums of the grid along lines of the given tilt: across the grid for lines running
// down it (vertical), or down it for lines running across.
std::vector<double> profileOf(const Grid& grid, double tilt, bool vertical) {
    const std::size_t along = vertical ? grid.height : grid.width;
    const std::size_t across = vertical ? grid.width : grid.height;
    std::vector<double> profile(across, 0.0);
    const double middle = static_cast<double>(along) / 2.0;
    for (std::size_t a = 0; a < along; ++a) {
        const auto shift = static_cast<std::ptrdiff_t>(
            std::lround((static_cast<double>(a) - middle) * std::tan(tilt)));
        for (std::size_t c = 0; c < across; ++c) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c) + shift;
            if (at < 0 || at >= static_cast<std::ptrdiff_t>(across))
                continue;
            const auto p = static_cast<std::size_t>(at);
            profile[c] += vertical ? grid.at(p, a) : grid.at(a, p);
        }
    }
    return profile;
}

struct Peak {
    double place = 0.0;
    double strength = 0.0;
};

std::vector<Peak> peaksOf(const std::vector<double>& ridge) {
    const double highest = *std::max_element(ridge.begin(), ridge.end());
    std::vector<Peak> peaks;
    for (std::size_t i = 1; i + 1 < ridge.size(); ++i) {
        if (ridge[i] < 0.08 * highest || ridge[i] < ridge[i - 1] || ridge[i] <= ridge[i + 1])
            continue;
        // Half a sample either way, from the parabola through the three.
        const double bend = ridge[i - 1] - 2.0 * ridge[i] + ridge[i + 1];
        const double offset = bend < 0.0 ? 0.5 * (ridge[i - 1] - ridge[i + 1]) / bend : 0.0;
        peaks.push_back({static_cast<double>(i) + std::clamp(offset, -0.5, 0.5), ridge[i]});
    }
    return peaks;
}

// The peak nearest to the place, if one is within the tolerance.
const Peak* peakNear(const std::vector<Peak>& peaks, double place, double tolerance) {
    const Peak* best = nullptr;
    for (const Peak& p : peaks)
        if (std::fabs(p.place - place) <= tolerance &&
            (!best || std::fabs(p.place - place) < std::fabs(best->place - place)))
            best = &p;
    return best;
}

// The run of peaks evenly spaced (each spacing near the one before, as a slant changes them
// gradually) that is strongest in all: the grid's lines, in order.
std::vector<double> regularRun(const std::vector<Peak>& peaks, double fewest, double most) {
    std::vector<double> best;
    double bestStrength = 0.0;
    for (std::size_t i = 0; i < peaks.size(); ++i)
        for (std::size_t j = i + 1; j < peaks.size(); ++j) {
            const double spacing = peaks[j].place - peaks[i].place;
            if (spacing < fewest || spacing > most)
                continue;
            // The run through this pair of neighbouring lines, followed both ways.
            std::vector<const Peak*> run{&peaks[i], &peaks[j]};
            for (const int way : {1, -1}) {
                double step = spacing;
                const Peak* last = way > 0 ? &peaks[j] : &peaks[i];
                while (const Peak* next = peakNear(peaks, last->place + way * step, 0.15 * step)) {
                    step = std::fabs(next->place - last->place);
                    if (way > 0)
                        run.push_back(next);
                    else
                        run.insert(run.begin(), next);
                    last = next;
                }
            }
            double strength = 0.0;
            for (const Peak* p : run)
                strength += p->strength;
            if (run.size() >= 5 && strength > bestStrength) {
                bestStrength = strength;
                best.clear();
                for (const Peak* p : run)
                    best.push_back(p->place);
            }
        }
    return best;
}

// The lines of one direction at the search's size: their tilt and places.
struct Lines {
    double tilt = 0.0;
    std::vector<double> places;
};

Lines linesOf(const Grid& grid, bool vertical) {
    double bestSharpness = -1.0, bestTilt = 0.0;
    for (int step = 0; step < tiltSteps; ++step) {
        const double tilt = -steepestTilt + 2.0 * steepestTilt * step / (tiltSteps - 1);
        double sharpness = 0.0;
        for (const double r : ridges(profileOf(grid, tilt, vertical), lineReach))
            sharpness += r * r;
        if (sharpness > bestSharpness) {
            bestSharpness = sharpness;
            bestTilt = tilt;
        }
    }
    // A keystoned grid's lines are not parallel: each is taken at the tilt that shows it
    // sharpest, near the one that shows them all so. A line's place at the grid's middle
    // is the same at every tilt.
    std::vector<double> ridge = ridges(profileOf(grid, bestTilt, vertical), lineReach);
    for (int step = -tiltSpread; step <= tiltSpread; ++step) {
        const double tilt = bestTilt + step * 2.0 * steepestTilt / (tiltSteps - 1);
        const std::vector<double> other = ridges(profileOf(grid, tilt, vertical), lineReach);
        for (std::size_t i = 0; i < ridge.size(); ++i)
            ridge[i] = std::max(ridge[i], other[i]);
    }
    if (*std::max_element(ridge.begin(), ridge.end()) <= 0.0)
        return {};
    const double across = static_cast<double>(vertical ? grid.width : grid.height);
    return {bestTilt, regularRun(peaksOf(ridge), across / 30.0, across / 4.0)};
}

// A straight line at full size: across = centre + slope * (along - middle), where along is
// y for a vertical line and x for a horizontal one.
struct FittedLine {
    double centre = 0.0;
    double slope = 0.0;
    double middle = 0.0;
    double at(double along) const { return centre + slope * (along - middle); }
};

struct LinePoint {
    double along = 0.0;
    double across = 0.0;
    double weight = 0.0;
};

std::optional<FittedLine> fitOf(const std::vector<LinePoint>& points, double middle) {
    double sw = 0, sa = 0, sc = 0;
    for (const LinePoint& p : points) {
        sw += p.weight;
        sa += p.weight * p.along;
        sc += p.weight * p.across;
    }
    if (points.size() < 10 || !(sw > 0.0))
        return std::nullopt;
    const double meanAlong = sa / sw, meanAcross = sc / sw;
    double saa = 0, sac = 0;
    for (const LinePoint& p : points) {
        saa += p.weight * (p.along - meanAlong) * (p.along - meanAlong);
        sac += p.weight * (p.along - meanAlong) * (p.across - meanAcross);
    }
    if (!(saa > 0.0))
        return std::nullopt;
    const double slope = sac / saa;
    return FittedLine{meanAcross + slope * (middle - meanAlong), slope, middle};
}

// Follows one line at full size near where the search put it, one point per row (or
// column) between `from` and `to`, away from the crossing lines, and fits it. None when
// too few of the rows show it: what the search took for a line is not one.
std::optional<FittedLine> followed(const PictureScores& scores, bool vertical, FittedLine guess,
                                   double from, double to, const std::vector<double>& crossings,
                                   double spacing) {
    const auto along = static_cast<std::ptrdiff_t>(vertical ? scores.height : scores.width);
    const auto across = static_cast<std::ptrdiff_t>(vertical ? scores.width : scores.height);
    auto grey = [&](std::ptrdiff_t a, std::ptrdiff_t c) -> double {
        if (c < 0 || c >= across)
            return 0.0;
        const auto x = static_cast<std::size_t>(vertical ? c : a);
        const auto y = static_cast<std::size_t>(vertical ? a : c);
        return scores.grey[y * scores.width + x];
    };
    double reach = 0.2 * spacing;
    std::optional<FittedLine> line;
    std::size_t tried = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<LinePoint> points;
        tried = 0;
        const auto first = std::max<std::ptrdiff_t>(0, std::lround(from));
        const auto last = std::min<std::ptrdiff_t>(along - 1, std::lround(to));
        for (std::ptrdiff_t a = first; a <= last; ++a) {
            const double centre = static_cast<double>(a) + 0.5;
            if (std::any_of(crossings.begin(), crossings.end(),
                            [&](double c) { return std::fabs(c - centre) < 0.12 * spacing; }))
                continue;
            ++tried;
            const double predicted = guess.at(centre);
            double bestRidge = 0.0;
            std::ptrdiff_t best = -1;
            for (auto c = static_cast<std::ptrdiff_t>(std::floor(predicted - reach));
                 c <= static_cast<std::ptrdiff_t>(std::ceil(predicted + reach)); ++c) {
                const double r = grey(a, c) - std::max(grey(a, c - 3), grey(a, c + 3));
                if (r > bestRidge) {
                    bestRidge = r;
                    best = c;
                }
            }
            if (best < 0 || bestRidge < 2.0)
                continue;
            const double left = grey(a, best - 1), middle = grey(a, best),
                         right = grey(a, best + 1);
            const double bend = left - 2.0 * middle + right;
            const double offset =
                bend < 0.0 ? std::clamp(0.5 * (left - right) / bend, -0.5, 0.5) : 0.0;
            points.push_back({centre, static_cast<double>(best) + 0.5 + offset, bestRidge});
        }
        line = fitOf(points, guess.middle);
        if (!line)
            return std::nullopt;
        // The points off the line (the trace's glow, glare, a tick) are dropped, and the
        // line fitted again to the rest.
        std::vector<LinePoint> kept;
        for (const LinePoint& p : points)
            if (std::fabs(p.across - line->at(p.along)) <= 1.5)
                kept.push_back(p);
        line = fitOf(kept, guess.middle);
        if (!line || kept.size() * 5 < tried * 2)
            return std::nullopt;
        guess = *line;
        reach = 3.0;
    }
    return line;
}

PlanePoint crossingOf(const FittedLine& vertical, const FittedLine& horizontal) {
    // x = cv + sv (y - mv), y = ch + sh (x - mh).
    const double x = (vertical.centre +
                      vertical.slope * (horizontal.centre - horizontal.slope * horizontal.middle -
                                        vertical.middle)) /
                     (1.0 - vertical.slope * horizontal.slope);
    return {x, horizontal.at(x)};
}

} // namespace

std::optional<Graticule> findGraticule(const PictureView& picture) {
    if (!picture.isWhole() || picture.width < 64 || picture.height < 64)
        return std::nullopt;
    const PictureScores scores = pictureScoresOf(picture);
    const auto factor = static_cast<std::size_t>(std::max(
        1.0, std::ceil(static_cast<double>(std::max(picture.width, picture.height)) / searchSize)));
    const Grid grid = shrunk(scores, factor);
    const Lines columns = linesOf(grid, true);
    const Lines rows = linesOf(grid, false);
    if (columns.places.size() < 5 || rows.places.size() < 5)
        return std::nullopt;

    const double f = static_cast<double>(factor);
    auto fullSize = [&](const Lines& lines, std::size_t index, double middle) {
        return FittedLine{(lines.places[index] + 0.5) * f, std::tan(lines.tilt), middle};
    };
    const double middleX = f * static_cast<double>(grid.width) / 2.0;
    const double middleY = f * static_cast<double>(grid.height) / 2.0;
    std::vector<double> columnPlaces, rowPlaces;
    for (std::size_t i = 0; i < columns.places.size(); ++i)
        columnPlaces.push_back(fullSize(columns, i, middleY).at(middleY));
    for (std::size_t i = 0; i < rows.places.size(); ++i)
        rowPlaces.push_back(fullSize(rows, i, middleX).at(middleX));
    const double columnSpacing =
        (columnPlaces.back() - columnPlaces.front()) / static_cast<double>(columnPlaces.size() - 1);
    const double rowSpacing =
        (rowPlaces.back() - rowPlaces.front()) / static_cast<double>(rowPlaces.size() - 1);

    // Only the outer lines make the map: followed over their whole length they are found to
    // a fraction of a pixel, and the lines between are where a projective map puts them.
    const double top = rowPlaces.front() - 0.1 * rowSpacing,
                 bottom = rowPlaces.back() + 0.1 * rowSpacing;
    const double left = columnPlaces.front() - 0.1 * columnSpacing,
                 right = columnPlaces.back() + 0.1 * columnSpacing;
    const auto leftLine =
        followed(scores, true, fullSize(columns, 0, middleY), top, bottom, rowPlaces, rowSpacing);
    const auto rightLine =
        followed(scores, true, fullSize(columns, columns.places.size() - 1, middleY), top, bottom,
                 rowPlaces, rowSpacing);
    const auto topLine = followed(scores, false, fullSize(rows, 0, middleX), left, right,
                                  columnPlaces, columnSpacing);
    const auto bottomLine = followed(scores, false, fullSize(rows, rows.places.size() - 1, middleX),
                                     left, right, columnPlaces, columnSpacing);
    if (!leftLine || !rightLine || !topLine || !bottomLine)
        return std::nullopt;
    try {
        const GraticuleMap map = GraticuleMap::fromCorners(
            {crossingOf(*leftLine, *bottomLine), crossingOf(*rightLine, *bottomLine),
             crossingOf(*rightLine, *topLine), crossingOf(*leftLine, *topLine)},
            static_cast<double>(columnPlaces.size() - 1),
            static_cast<double>(rowPlaces.size() - 1));
        return Graticule{map, static_cast<int>(columnPlaces.size() - 1),
                         static_cast<int>(rowPlaces.size() - 1)};
    } catch (const ComputationError&) {
        return std::nullopt; // lines that cross in no proper quadrilateral are no graticule
    }
}

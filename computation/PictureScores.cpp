/*
 * Scores each pixel for its likeness to the trace and to the grey lines of the screen. The median
 * lightness decides between a light and a dark screen, and that choice picks the trace score. The
 * tops of the columns then set the trace level, and the pixels above it, widened, are blanked out
 * of the grey score, so the steps must keep this order. A view that is not whole gives empty
 * scores.
 */
#include "PictureScores.h"

#include <algorithm>

namespace {

// Takes its own copy because nth_element reorders it. The index is cut down to a whole number: the
// 0.5 quantile of four values is at 1.5, so the second smallest is returned.
float quantileOf(std::vector<float> values, double q) {
    if (values.empty())
        return 0.0f;
    const auto at = static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

// Grows the marked pixels by `reach` in each direction, rows then columns.
std::vector<std::uint8_t> grown(const std::vector<std::uint8_t>& marks, std::size_t width,
                                std::size_t height, std::size_t reach) {
    // Each row is swept both ways, carrying the last mark seen, so the cost does not grow with the
    // reach. The columns then sweep the widened rows, which turns a single mark with reach 3 into
    // a 7 by 7 square.
    std::vector<std::uint8_t> across(marks.size(), 0), result(marks.size(), 0);
    for (std::size_t y = 0; y < height; ++y) {
        std::size_t last = width + reach + 1; // the last mark's x, none yet
        for (std::size_t x = 0; x < width; ++x) {
            if (marks[y * width + x])
                last = x;
            if (last <= x && x - last <= reach)
                across[y * width + x] = 1;
        }
        last = width + reach + 1;
        for (std::size_t x = width; x-- > 0;) {
            if (marks[y * width + x])
                last = x;
            if (last < width && last >= x && last - x <= reach)
                across[y * width + x] = 1;
        }
    }
    for (std::size_t x = 0; x < width; ++x) {
        std::size_t last = height + reach + 1;
        for (std::size_t y = 0; y < height; ++y) {
            if (across[y * width + x])
                last = y;
            if (last <= y && y - last <= reach)
                result[y * width + x] = 1;
        }
        last = height + reach + 1;
        for (std::size_t y = height; y-- > 0;) {
            if (across[y * width + x])
                last = y;
            if (last < height && last >= y && last - y <= reach)
                result[y * width + x] = 1;
        }
    }
    return result;
}

} // namespace

PictureScores pictureScoresOf(const PictureView& picture) {
    PictureScores scores;
    if (!picture.isWhole())
        return scores;
    const std::size_t width = picture.width, height = picture.height;
    scores.width = width;
    scores.height = height;
    const std::size_t count = width * height;
    std::vector<float> lightness(count), chroma(count);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            const int high = std::max({p[0], p[1], p[2]});
            const int low = std::min({p[0], p[1], p[2]});
            lightness[y * width + x] = static_cast<float>(p[0] + p[1] + p[2]) / 3.0f;
            chroma[y * width + x] = static_cast<float>(high - low);
        }
    std::vector<float> sample;
    // The index runs on across row ends, so the sample covers the whole picture.
    for (std::size_t i = 0; i < count; i += 7)
        sample.push_back(lightness[i]);
    const float screen = quantileOf(sample, 0.5);
    scores.lightScreen = screen > 128.0f;

    scores.trace.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        scores.trace[i] = scores.lightScreen ? std::max(0.0f, screen - lightness[i]) : chroma[i];
    // The trace crosses nearly every column, and there it is what looks most like it.
    std::vector<float> columnTops(width, 0.0f);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            columnTops[x] = std::max(columnTops[x], scores.trace[y * width + x]);
    // The median ignores a minority of columns the trace misses: typical tops of 120 give a level
    // of 60.
    scores.traceLevel = 0.5f * quantileOf(columnTops, 0.5);

    // The graticule is grey: the trace and its glow, even where faint, are kept out of it.
    std::vector<std::uint8_t> marks(count);
    // The comparison is strict, so a picture of one flat grey, with scores and level all 0, marks
    // nothing.
    for (std::size_t i = 0; i < count; ++i)
        marks[i] = scores.trace[i] > scores.traceLevel;
    const std::vector<std::uint8_t> near = grown(marks, width, height, 3);
    scores.grey.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float standsOut = scores.lightScreen ? screen - lightness[i] : lightness[i] - screen;
        // Chroma up to 30 counts as fully grey, 50 as half, and 70 or more as not grey at all.
        const float greyness = std::clamp(1.0f - (chroma[i] - 30.0f) / 40.0f, 0.0f, 1.0f);
        scores.grey[i] = near[i] ? 0.0f : std::max(0.0f, standsOut) * greyness;
    }
    return scores;
}

/*
 * Evaluates a damped cosine and renders it as a photographed screen, or writes one as CSV text,
 * with the truth computed from the formula rather than measured from the output. A picture grows
 * in float layers: corner points give the map, the trace is stamped and given its halo, then
 * screen, graticule, trace and glare are summed, blurred, grained and rounded to bytes. Random
 * cases use the same extremes calculation as the truth, so the phase they settle on fits what the
 * picture reports. The only changing state is a Draw local to each function, so results depend on
 * the arguments alone. The order of the draws is part of the result: adding or moving one changes
 * all the values drawn after it.
 */
#include "OscillogramGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace {

constexpr double columns = 10.0;
constexpr double rows = 8.0;

// Uniform numbers from the engine's own output, which the standard fixes, unlike its
// distributions.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    double uniform(double low, double high) {
        // The engine gives 0 to 2^32 - 1, so the fraction lies in [0, 1) and low can occur.
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    double normal() {
        // Box-Muller, keeping only the cosine value, so each call takes two numbers from the
        // engine. The floor of 1e-12 keeps a draw of 0 away from the logarithm.
        const double a = std::max(uniform(0.0, 1.0), 1e-12);
        const double b = uniform(0.0, 1.0);
        return std::sqrt(-2.0 * std::log(a)) * std::cos(2.0 * std::numbers::pi * b);
    }
    // Both ends can occur: whole(0, 3) floors a number in [0, 4).
    int whole(int low, int high) { return static_cast<int>(std::floor(uniform(low, high + 1))); }

private:
    std::mt19937 engine_;
};

// Radians per division: 5 periods over 10 divisions give pi, a full turn every 2 divisions.
double omegaOf(const OscillogramCase& c) {
    return 2.0 * std::numbers::pi * c.periods / columns;
}

// Decay per division. With lambda 0.3 and 5 periods it is 0.15, which over one period of 2
// divisions makes 0.3 again.
double betaOf(const OscillogramCase& c) {
    return c.lambda * c.periods / columns;
}

double curveAt(const OscillogramCase& c, double u) {
    return c.zero + c.q0 * std::exp(-betaOf(c) * u) * std::cos(omegaOf(c) * u + c.phase);
}

// The extremes of the damped cosine lie where tan(omega u + phi) = -beta / omega, half a
// period apart, maxima and minima in turn.
std::vector<Extreme> extremesOf(const OscillogramCase& c, double from, double to) {
    const double omega = omegaOf(c);
    const double shift = -std::atan(betaOf(c) / omega);
    std::vector<Extreme> extremes;
    // The range of k covers phases from 0 to 2 pi over the whole screen. Even k are maxima because
    // q0 is positive. With 5 periods, lambda 0.3 and phase 0, u is k - 0.015: the maximum of k = 0
    // falls just left of the screen, and the first one kept is k = 2 at 1.985.
    for (int k = -2; k <= 2 * static_cast<int>(c.periods) + 4; ++k) {
        const double u = (shift + std::numbers::pi * k - c.phase) / omega;
        if (u >= from && u <= to)
            extremes.push_back({u, curveAt(c, u), k % 2 == 0});
    }
    std::sort(extremes.begin(), extremes.end(),
              [](const Extreme& a, const Extreme& b) { return a.x < b.x; });
    return extremes;
}

// Blurs in place, along the rows and then along the columns, which equals the two-dimensional
// Gaussian at far less cost: for sigma 1.2 the reach is 4, so 18 products per value instead of 81.
// A sigma below 0.2 leaves the layer as it is.
void gaussianBlur(std::vector<float>& layer, std::size_t width, std::size_t height,
                  std::size_t channels, double sigma) {
    if (sigma < 0.2)
        return;
    const auto reach = static_cast<std::ptrdiff_t>(std::ceil(3.0 * sigma));
    std::vector<float> kernel;
    float sum = 0.0f;
    for (std::ptrdiff_t i = -reach; i <= reach; ++i) {
        kernel.push_back(static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma))));
        sum += kernel.back();
    }
    // Weights that sum to 1 keep an even area at its level.
    for (float& k : kernel)
        k /= sum;
    std::vector<float> out(layer.size());
    const auto w = static_cast<std::ptrdiff_t>(width), h = static_cast<std::ptrdiff_t>(height);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::ptrdiff_t y = 0; y < h; ++y)
            for (std::ptrdiff_t x = 0; x < w; ++x)
                for (std::size_t ch = 0; ch < channels; ++ch) {
                    float v = 0.0f;
                    for (std::ptrdiff_t i = -reach; i <= reach; ++i) {
                        // Past the border the edge pixel is repeated, so the picture does not
                        // darken towards its edges.
                        const std::ptrdiff_t xx =
                            pass == 0 ? std::clamp(x + i, std::ptrdiff_t{0}, w - 1) : x;
                        const std::ptrdiff_t yy =
                            pass == 1 ? std::clamp(y + i, std::ptrdiff_t{0}, h - 1) : y;
                        v += kernel[static_cast<std::size_t>(i + reach)] *
                             layer[(static_cast<std::size_t>(yy) * width +
                                    static_cast<std::size_t>(xx)) *
                                       channels +
                                   ch];
                    }
                    out[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) *
                            channels +
                        ch] = v;
                }
        // The second pass must read what the first wrote; after the second swap the result is back
        // in layer.
        layer.swap(out);
    }
}

std::array<PlanePoint, 4> cornersOf(const OscillogramCase& c) {
    const double w = static_cast<double>(c.width), h = static_cast<double>(c.height);
    // Pixels per division, leaving at least 0.8 of a division free on each side before keystone
    // and rotation. For 1200 x 900 it is min(103.4, 93.75) = 93.75.
    const double scale = std::min(w / (columns + 1.6), h / (rows + 1.6));
    const double halfW = scale * columns / 2.0, halfH = scale * rows / 2.0;
    // Bottom-left, bottom-right, top-right, top-left about the centre, y downwards.
    std::array<PlanePoint, 4> corners{PlanePoint{-halfW, halfH}, PlanePoint{halfW, halfH},
                                      PlanePoint{halfW, -halfH}, PlanePoint{-halfW, -halfH}};
    // The edge farther from the camera comes out shorter.
    corners[2].x *= 1.0 - c.keystoneX;
    corners[3].x *= 1.0 - c.keystoneX;
    corners[1].y *= 1.0 - c.keystoneY;
    corners[2].y *= 1.0 - c.keystoneY;
    const double angle = c.rotation * std::numbers::pi / 180.0;
    for (PlanePoint& p : corners) {
        // Both coordinates need the old p, so it is replaced only afterwards. With y downwards a
        // positive angle turns the picture clockwise.
        const PlanePoint turned{p.x * std::cos(angle) - p.y * std::sin(angle),
                                p.x * std::sin(angle) + p.y * std::cos(angle)};
        p = {turned.x + w / 2.0, turned.y + h / 2.0};
    }
    return corners;
}

// An amount added to the screen's level, not a colour by itself, so it may be negative.
struct Colour {
    float r, g, b;
};

Colour traceColourOf(ScreenStyle style) {
    switch (style) {
    case ScreenStyle::GreenOnBlack:
        return {40, 255, 70};
    case ScreenStyle::YellowOnBlack:
        return {255, 225, 40};
    case ScreenStyle::BlueOnBlack:
        return {60, 140, 255};
    case ScreenStyle::BlackOnWhite:
        // On the light screen's 244 this leaves 9, nearly black.
        return {-235, -235, -235};
    }
    return {0, 0, 0};
}

} // namespace

GeneratedOscillogram generateOscillogram(const OscillogramCase& c) {
    GeneratedOscillogram result;
    result.width = c.width;
    result.height = c.height;
    result.corners = cornersOf(c);
    const GraticuleMap map = GraticuleMap::fromCorners(result.corners, columns, rows);
    // Pixels per division along the bottom edge. With a keystone the true scale varies over the
    // picture, so line widths and steps based on this one are approximate elsewhere.
    const double scale = std::hypot(result.corners[1].x - result.corners[0].x,
                                    result.corners[1].y - result.corners[0].y) /
                         columns;
    const bool light = c.style == ScreenStyle::BlackOnWhite;
    Draw draw(c.seed);

    // The trace, stamped along the curve as the distance to it.
    const std::size_t w = c.width, h = c.height;
    std::vector<float> trace(w * h, 0.0f);
    const double half = c.lineWidth / 2.0;
    // The step is set at the end of the body, from the slope.
    for (double u = 0.0; u <= columns;) {
        const PlanePoint p = map.toPixel({u, curveAt(c, u)});
        const auto reach = static_cast<std::ptrdiff_t>(std::ceil(half + 1.0));
        const auto cx = static_cast<std::ptrdiff_t>(std::floor(p.x));
        const auto cy = static_cast<std::ptrdiff_t>(std::floor(p.y));
        for (std::ptrdiff_t y = cy - reach; y <= cy + reach; ++y)
            for (std::ptrdiff_t x = cx - reach; x <= cx + reach; ++x) {
                if (x < 0 || y < 0 || x >= static_cast<std::ptrdiff_t>(w) ||
                    y >= static_cast<std::ptrdiff_t>(h))
                    continue;
                // Measured from the pixel's centre, hence the 0.5.
                const double d = std::hypot(static_cast<double>(x) + 0.5 - p.x,
                                            static_cast<double>(y) + 0.5 - p.y);
                float& t = trace[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
                // Coverage falls from 1 to 0 over one pixel around the line's edge: for a width of
                // 2 it is 1 up to a distance of 0.5, one half at 1 and 0 from 1.5. Taking the
                // maximum keeps the many overlapping stamps from adding up and thickening the
                // line.
                t = std::max(t, static_cast<float>(std::clamp(half + 0.5 - d, 0.0, 1.0)));
            }
        const double slope = (curveAt(c, u + 1e-4) - curveAt(c, u)) / 1e-4;
        // Advances about a quarter of a pixel along the curve, not along u; otherwise steep flanks
        // would break up into separate dots.
        u += 0.25 / (scale * std::sqrt(1.0 + slope * slope));
    }
    if (c.glow > 0.0) {
        // The blur works on a copy, so the line keeps its sharp core and the halo is only added
        // around it.
        std::vector<float> halo = trace;
        gaussianBlur(halo, w, h, 1, 2.0 + 2.0 * c.lineWidth);
        for (std::size_t i = 0; i < trace.size(); ++i)
            trace[i] = std::min(1.0f, trace[i] + static_cast<float>(c.glow * 2.5) * halo[i]);
    }

    // Centre and radius in pixels, the radius being the Gaussian's sigma; strength is the levels
    // added at the centre.
    struct Spot {
        double x, y, radius, strength;
    };
    std::vector<Spot> spots;
    // Braces evaluate their values from left to right, so each spot takes its draws in a fixed
    // order. The grain draws from the same engine later, so the number of spots also changes the
    // grain.
    for (int i = 0; i < c.glareSpots; ++i)
        spots.push_back({draw.uniform(0.1, 0.9) * static_cast<double>(w),
                         draw.uniform(0.1, 0.9) * static_cast<double>(h),
                         draw.uniform(0.03, 0.12) * static_cast<double>(w), draw.uniform(40, 110)});

    const Colour traceColour = traceColourOf(c.style);
    const float screen = light ? 244.0f : 10.0f;
    const float gridLevel = light ? -75.0f : 110.0f;
    std::vector<float> image(w * h * 3);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            // Going back from each pixel to divisions lets the lines be drawn by distance, already
            // turned and keystoned.
            const PlanePoint g =
                map.toGraticule({static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5});
            // The graticule's lines and the centre lines' ticks of a fifth of a division.
            double grid = 0.0;
            const double gw = c.gridWidth / 2.0 + 0.5;
            // The 0.05 of a division beyond the frame leaves room for the outer half of the border
            // lines.
            if (c.graticule && g.y > -0.05 && g.y < rows + 0.05 && g.x > -0.05 &&
                g.x < columns + 0.05) {
                const double du = std::fabs(g.x - std::round(g.x)) * scale;
                const double dv = std::fabs(g.y - std::round(g.y)) * scale;
                // The maximum keeps crossings no brighter than the lines themselves.
                grid = std::max(std::clamp(gw - du, 0.0, 1.0), std::clamp(gw - dv, 0.0, 1.0));
                const double tick = 0.1 * scale;
                // Distance in pixels to the nearest fifth of a division: g.x = 2.39 gives 11.95,
                // which is 0.05 fifths or 0.01 divisions away.
                const double tu = std::fabs(g.x * 5.0 - std::round(g.x * 5.0)) * scale / 5.0;
                const double tv = std::fabs(g.y * 5.0 - std::round(g.y * 5.0)) * scale / 5.0;
                if (std::fabs(g.y - rows / 2.0) * scale < tick)
                    grid = std::max(grid, std::clamp(gw - tu, 0.0, 1.0));
                if (std::fabs(g.x - columns / 2.0) * scale < tick)
                    grid = std::max(grid, std::clamp(gw - tv, 0.0, 1.0));
            }
            double glare = 0.0;
            for (const Spot& s : spots) {
                const double d2 = std::pow(static_cast<double>(x) - s.x, 2) +
                                  std::pow(static_cast<double>(y) - s.y, 2);
                glare += s.strength * std::exp(-d2 / (2.0 * s.radius * s.radius));
            }
            const float t = trace[y * w + x];
            float* out = &image[(y * w + x) * 3];
            for (int ch = 0; ch < 3; ++ch) {
                const float tc = ch == 0 ? traceColour.r : ch == 1 ? traceColour.g : traceColour.b;
                // The trace hides the graticule in proportion to its coverage. Sums may pass 255
                // here, as green does with 10 + 255; they are cut off only after the blur and
                // grain.
                out[ch] = screen + static_cast<float>(grid) * gridLevel * (1.0f - t) + t * tc +
                          static_cast<float>(light ? 0.0 : glare);
            }
        }
    // The blur comes before the grain, which would otherwise be smoothed away with the picture.
    gaussianBlur(image, w, h, 3, c.blur);
    result.pixels.resize(image.size());
    for (std::size_t i = 0; i < image.size(); ++i)
        result.pixels[i] = static_cast<std::uint8_t>(
            std::clamp(std::lround(image[i] + c.noise * draw.normal()), 0L, 255L));

    for (const Extreme& e : extremesOf(c, 0.0, columns))
        (e.maximum ? result.maxima : result.minima).push_back(e);
    result.zero = c.zero;
    result.period = columns / c.periods;
    result.lambda = c.lambda;
    return result;
}

OscillogramCase randomOscillogramCase(std::uint32_t number, double megapixels) {
    // Unsigned arithmetic wraps, so any number gives a valid seed.
    Draw draw(number * 7919u + 13u);
    OscillogramCase c;
    const double aspect = draw.uniform(1.25, 1.45);
    const double pixels = megapixels * 1e6 * draw.uniform(0.8, 1.2);
    // Width times height gives the pixel count and their ratio the aspect: 1.08 million at 4:3
    // makes 1200 x 900.
    c.width = static_cast<std::size_t>(std::sqrt(pixels * aspect));
    c.height = static_cast<std::size_t>(std::sqrt(pixels / aspect));
    // Consecutive numbers go through the styles in turn; this relies on four enumerators counted
    // from 0.
    c.style = static_cast<ScreenStyle>(number % 4);
    c.periods = draw.uniform(3.0, 12.0);
    // The cap limits the decay from the first period to the last to about e^-2.2, a ninth, so late
    // extremes stay visible. At 12 periods it is 0.2, at 3 periods the 0.7 applies.
    c.lambda = draw.uniform(0.1, std::min(0.7, 2.2 / (c.periods - 1.0)));
    c.zero = 4.0 + draw.uniform(-0.3, 0.3);
    c.q0 = draw.uniform(2.0, 3.6);
    c.lineWidth = draw.uniform(1.0, 5.0);
    c.gridWidth = draw.uniform(1.0, 2.0);
    const bool light = c.style == ScreenStyle::BlackOnWhite;
    c.blur = draw.uniform(0.0, light ? 0.6 : 1.2);
    // A light screen takes no draw here, so its later values come from earlier in the sequence
    // than a dark screen's.
    c.glow = light ? 0.0 : draw.uniform(0.0, 1.0);
    c.noise = draw.uniform(0.0, 10.0);
    c.rotation = draw.uniform(-5.0, 5.0);
    c.keystoneX = draw.uniform(-0.05, 0.05);
    c.keystoneY = draw.uniform(-0.05, 0.05);
    c.glareSpots = light ? 0 : draw.whole(0, 3);
    c.seed = number;
    // The phase keeps the extremes off the screen's edges, where a trace that begins on
    // one cannot show whether it is one.
    const double margin = 0.35;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Some numbers of periods leave no such phase: they are nudged.
        if (attempt % 50 == 49)
            c.periods = c.periods + 0.07 > 12.0 ? 3.0 : c.periods + 0.07;
        c.phase = draw.uniform(0.0, 2.0 * std::numbers::pi);
        if (extremesOf(c, 0.0, margin).empty() && extremesOf(c, columns - margin, columns).empty())
            break;
    }
    // The curve stays on the screen.
    c.q0 = std::min(c.q0, std::min(rows - 0.2 - c.zero, c.zero - 0.2));
    return c;
}

std::string describe(const OscillogramCase& c) {
    // Indexed by the value of ScreenStyle, so the order must follow the enumerators and a new one
    // needs its entry here.
    static constexpr const char* styles[] = {"green", "yellow", "blue", "black on white"};
    std::ostringstream out;
    out << c.width << "x" << c.height << " " << styles[static_cast<int>(c.style)] << ", "
        << c.periods << " periods, lambda " << c.lambda << ", q0 " << c.q0 << ", line "
        << c.lineWidth << " px, blur " << c.blur << ", glow " << c.glow << ", noise " << c.noise
        << ", rotation " << c.rotation << ", keystone " << c.keystoneX << "/" << c.keystoneY
        << ", glare " << c.glareSpots << ", seed " << c.seed;
    return out.str();
}

GeneratedScopeFile generateScopeFile(std::uint32_t number) {
    Draw draw(number * 104729u + 7u);
    const double period = draw.uniform(0.2e-3, 5e-3); // seconds
    const double periods = draw.uniform(3.0, 12.0);
    const double lambda = draw.uniform(0.1, std::min(0.7, 2.2 / (periods - 1.0)));
    const double omega = 2.0 * std::numbers::pi / period;
    const double beta = lambda / period;
    const double phase = draw.uniform(0.0, 2.0 * std::numbers::pi);
    const double amplitude = draw.uniform(0.5, 5.0);
    const double noise = amplitude * draw.uniform(0.0, 0.01);
    const int samples = draw.whole(2000, 20000);
    const double step = periods * period / samples;
    std::ostringstream out;
    // The default six digits would round a time near 0.06 s to 1e-7 s, some 3 percent of a 3e-6 s
    // step.
    out.precision(9);
    out << "Model,Generated\r\nChannel,CH1\r\nSample rate," << 1.0 / step << "\r\n"
        << "Time (s),CH1 (V)\r\n";
    for (int i = 0; i < samples; ++i) {
        // Multiplying instead of adding up steps keeps rounding errors from accumulating.
        const double t = i * step;
        out << t << ","
            << amplitude * std::exp(-beta * t) * std::cos(omega * t + phase) + noise * draw.normal()
            << "\r\n";
    }
    GeneratedScopeFile file;
    file.text = out.str();
    file.period = period;
    // The maxima clear of the ends by a tenth of a period, which the finder needs.
    const double shift = -std::atan(beta / omega);
    // Whole turns give maxima only. With 5 periods of 1 ms, lambda 0.3 and phase 0 they lie at
    // 0.992, 1.992 and so on; the one at 4.992 is past the limit of 4.88, so 4 are counted.
    for (int k = -1; k <= static_cast<int>(periods) + 1; ++k) {
        const double t = (shift + 2.0 * std::numbers::pi * k - phase) / omega;
        if (t > 0.12 * period && t < periods * period - 0.12 * period)
            ++file.maxima;
    }
    return file;
}

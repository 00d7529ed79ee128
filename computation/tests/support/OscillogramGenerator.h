#pragma once

#include "Extremes.h"
#include "GraticuleMap.h"
#include "PictureView.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Pictures of a scope's screen with their truth, for measuring how well the finders do.
// The screen shows a graticule of 10 x 8 divisions and the trace
// zero + q0 e^(-beta u) cos(omega u + phi) across it, u in divisions; the photo is turned,
// keystoned, blurred, lit by glare and grainy as its case says. Toolkit-free: the tests and
// the bench share it.

enum class ScreenStyle { GreenOnBlack, YellowOnBlack, BlueOnBlack, BlackOnWhite };

struct OscillogramCase {
    std::size_t width = 1200;
    std::size_t height = 900;
    ScreenStyle style = ScreenStyle::GreenOnBlack;
    double periods = 5.0;   // on the screen's 10 divisions
    double lambda = 0.3;    // the decrement per period, beta T
    double q0 = 3.0;        // divisions
    double phase = 0.0;     // phi
    double zero = 4.0;      // the zero line, divisions from the bottom
    double lineWidth = 2.0; // the trace's, pixels
    double gridWidth = 1.0; // the graticule's lines', pixels
    double blur = 0.0;      // the Gaussian blur's sigma over the whole picture, pixels
    double glow = 0.0;      // the trace's halo, 0 to 1
    double noise = 0.0;     // the grain's sigma, levels of 255
    double rotation = 0.0;  // degrees
    double keystoneX = 0.0; // the top edge shorter than the bottom by this fraction
    double keystoneY = 0.0; // the right edge shorter than the left by this fraction
    int glareSpots = 0;
    bool graticule = true;  // none on a screen whose lines do not show
    std::uint32_t seed = 1; // of the grain and the glare
};

struct GeneratedOscillogram {
    std::vector<std::uint8_t> pixels; // RGB rows, no padding
    std::size_t width = 0;
    std::size_t height = 0;
    std::array<PlanePoint, 4> corners{}; // the graticule's, as GraticuleMap::fromCorners takes
    std::vector<Extreme> maxima;         // in divisions
    std::vector<Extreme> minima;
    double zero = 0.0;
    double period = 0.0; // T, divisions: the distance between successive maxima
    double lambda = 0.0;

    PictureView view() const {
        return {pixels, width, height, width * 3, PictureView::Layout::Rgb};
    }
};

GeneratedOscillogram generateOscillogram(const OscillogramCase& oscillogram);

// A case drawn at random over the ranges the finders are meant for, the same on every
// platform for the same number; pictures of about `megapixels` million pixels.
OscillogramCase randomOscillogramCase(std::uint32_t number, double megapixels);

// A short description of a case, for the message of a failed check.
std::string describe(const OscillogramCase& oscillogram);

// A scope's export of the same kind of trace with noise, as CSV: a header, the time in
// seconds and one value column; its truth, the period in seconds, alongside.
struct GeneratedScopeFile {
    std::string text;
    double period = 0.0;
    std::size_t maxima = 0;
};

GeneratedScopeFile generateScopeFile(std::uint32_t number);

// Any bytes as a decoded picture (its first bytes give the width, the layout and the
// padding of each row, the rest are its rows): the graticule, when one is found, maps its
// corners to finite pixels and back; the trace's samples are finite and in increasing x;
// its extremes alternate in increasing x; and the measurements either fail with
// ComputationError or give finite values.
#include "ComputationError.h"
#include "Extremes.h"
#include "FuzzSupport.h"
#include "GraticuleFinder.h"
#include "OscillogramMeasurements.h"
#include "TraceFinder.h"

#include <cmath>
#include <span>

namespace {

bool finite(PlanePoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void checkTrace(const Trace& trace) {
    for (std::size_t i = 0; i < trace.samples.size(); ++i) {
        const TraceSample& s = trace.samples[i];
        require(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.upper) &&
                    std::isfinite(s.lower),
                "a trace's samples are finite");
        require(i == 0 || trace.samples[i - 1].x <= s.x, "a trace's samples go in increasing x");
    }
    const std::vector<Extreme> extremes = findExtremes(trace);
    for (std::size_t i = 1; i < extremes.size(); ++i) {
        require(extremes[i - 1].x <= extremes[i].x, "the extremes go in increasing x");
        require(std::isfinite(extremes[i].y), "an extreme's height is finite");
    }
    const std::optional<double> zero = zeroLineOf(extremes, trace);
    require(trace.samples.empty() || (zero && std::isfinite(*zero)),
            "a trace has a finite zero line");
    if (!zero)
        return;
    try {
        const OscillogramMeasurements m = measureOscillogram(extremes, *zero);
        require(std::isfinite(*m.distance.mean) && std::isfinite(m.amplitude) &&
                    std::isfinite(m.amplitudeLater),
                "the measurements are finite");
    } catch (const ComputationError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::size_t width = std::max<std::size_t>(1, data[0] | (data[1] << 8));
    const auto layout = data[2] % 2 ? PictureView::Layout::Rgba : PictureView::Layout::Rgb;
    const std::span<const std::uint8_t> rows(data + 4, size - 4);
    PictureView picture{rows, width, 0, 0, layout};
    picture.stride = width * picture.bytesPerPixel() + data[3] % 8;
    picture.height = rows.size() / picture.stride;
    if (picture.height == 0)
        return 0;

    const std::optional<Graticule> graticule = findGraticule(picture);
    if (graticule) {
        require(graticule->columns >= 4 && graticule->rows >= 4, "a graticule has 4 x 4 divisions");
        const PlanePoint corner = graticule->map.toPixel({0.0, 0.0});
        require(finite(corner), "a graticule's corner is a finite pixel");
        const PlanePoint back = graticule->map.toGraticule(corner);
        require(std::fabs(back.x) < 1e-6 && std::fabs(back.y) < 1e-6,
                "a graticule's map goes back to where it came from");
        checkTrace(findTrace(picture, graticule->map));
    }
    const GraticuleMap scale =
        GraticuleMap::fromScale({0.0, 0.0}, {static_cast<double>(width), 0.0}, 10.0,
                                ScaleUnit::Division, static_cast<double>(picture.height));
    checkTrace(findTrace(picture, scale));
    return 0;
}

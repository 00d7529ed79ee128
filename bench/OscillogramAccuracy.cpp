// How well the oscillogram reading meets its goals over many generated pictures and scope
// files, and how long one large picture takes. Prints "name value" lines for
// bench/measure.py:
//   pictures N, jpeg N, graticule-missed %, maxima-wrong %, x-off %, amplitudes-off %,
//   lambda-off %, files N, file-x-off %, picture-ms MS (the median of five readings of one
//   picture of the largest size, 4 million pixels unless told)
// Built with Qt, every second picture goes through JPEG at a quality from 50 to 95 and is
// decoded again as the window decodes a photo; without Qt the pictures stay as generated.
//   oscillogram_accuracy [--pictures N] [--files N] [--megapixels LOW HIGH] [--threads N]
#include "OscillogramAccuracy.h"
#include "ComputationError.h"
#include "Extremes.h"
#include "GraticuleFinder.h"
#include "OscillogramMeasurements.h"
#include "ScopeFileReader.h"
#include "TraceFinder.h"

#ifdef OSCILLOGRAM_JPEG
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Settings {
    std::uint32_t pictures = 240;
    std::uint32_t files = 100;
    double lowest = 1.0; // megapixels
    double highest = 4.0;
    unsigned threads = 6;
};

#ifdef OSCILLOGRAM_JPEG
// The picture saved as JPEG and read back, as a phone's photo reaches the window.
void throughJpeg(GeneratedOscillogram& picture, int quality) {
    const QImage image(picture.pixels.data(), static_cast<int>(picture.width),
                       static_cast<int>(picture.height), static_cast<qsizetype>(picture.width * 3),
                       QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality)) {
        std::fprintf(stderr, "JPEG could not be written\n");
        std::exit(1);
    }
    const QImage decoded = QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB888);
    for (std::size_t y = 0; y < picture.height; ++y)
        std::memcpy(picture.pixels.data() + y * picture.width * 3,
                    decoded.constScanLine(static_cast<int>(y)), picture.width * 3);
}
#endif

double percent(std::size_t count, std::size_t of) {
    return of == 0 ? 0.0 : 100.0 * static_cast<double>(count) / static_cast<double>(of);
}

} // namespace

int main(int argc, char** argv) {
#ifdef OSCILLOGRAM_JPEG
    // The image format plugins are found through the application.
    QCoreApplication application(argc, argv);
#endif
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        auto next = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
        if (!std::strcmp(argv[i], "--pictures"))
            settings.pictures = static_cast<std::uint32_t>(next());
        else if (!std::strcmp(argv[i], "--files"))
            settings.files = static_cast<std::uint32_t>(next());
        else if (!std::strcmp(argv[i], "--megapixels")) {
            settings.lowest = next();
            settings.highest = next();
        } else if (!std::strcmp(argv[i], "--threads"))
            settings.threads = std::max(1u, static_cast<unsigned>(next()));
        else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    OscillogramTally tally;
    std::size_t jpegs = 0;
    std::mutex lock;
    std::atomic<std::uint32_t> nextPicture{0};
    auto work = [&] {
        for (std::uint32_t n; (n = nextPicture++) < settings.pictures;) {
            const double megapixels =
                settings.lowest + (settings.highest - settings.lowest) * (n % 7) / 6.0;
            GeneratedOscillogram picture =
                generateOscillogram(randomOscillogramCase(n, megapixels));
            bool jpeg = false;
#ifdef OSCILLOGRAM_JPEG
            if (n % 2 == 1) {
                throughJpeg(picture, 50 + static_cast<int>((n * 37) % 46));
                jpeg = true;
            }
#endif
            const OscillogramScore score = scoreOscillogram(picture);
            const std::lock_guard guard(lock);
            tally.add(score);
            jpegs += jpeg;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < settings.threads; ++t)
        workers.emplace_back(work);
    for (std::thread& w : workers)
        w.join();

    std::size_t filesOff = 0;
    for (std::uint32_t n = 0; n < settings.files; ++n) {
        const GeneratedScopeFile generated = generateScopeFile(n);
        const ScopeFileReading reading = readScopeFile(generated.text);
        bool within = false;
        if (!reading.refusal) {
            const Trace trace = traceOfScopeColumn(reading.file, 0);
            const std::vector<Extreme> extremes = findExtremes(trace);
            try {
                const OscillogramMeasurements m =
                    measureOscillogram(extremes, zeroLineOf(extremes, trace).value_or(0.0));
                within = std::fabs(*m.distance.mean / generated.period - 1.0) <= 0.001;
            } catch (const ComputationError&) {
            }
        }
        filesOff += !within;
    }

    // One picture of the largest size read alone, as the window reads it: graticule, trace,
    // extremes, zero line and measurements.
    const GeneratedOscillogram large =
        generateOscillogram(randomOscillogramCase(1, settings.highest));
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Graticule> graticule = findGraticule(large.view());
        if (graticule) {
            const Trace trace = findTrace(large.view(), graticule->map);
            const std::vector<Extreme> extremes = findExtremes(trace);
            if (const auto zero = zeroLineOf(extremes, trace))
                (void)measureOscillogram(extremes, *zero);
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());

    const std::size_t n = tally.pictures;
    std::printf("pictures %zu\njpeg %zu\n", n, jpegs);
    std::printf("graticule-missed %.2f\nmaxima-wrong %.2f\nx-off %.2f\namplitudes-off %.2f\n"
                "lambda-off %.2f\n",
                percent(n - tally.graticules, n), percent(n - tally.maxima, n),
                percent(n - tally.distances, n), percent(n - tally.amplitudes, n),
                percent(n - tally.lambdas, n));
    std::printf("files %u\nfile-x-off %.2f\npicture-ms %.1f\n", settings.files,
                percent(filesOff, settings.files), times[2]);
    return 0;
}

// Any bytes as a scope's export: the file either opens to at least minScopeSamples times,
// each above the one before, with every value column as long and named; or it is refused
// as a whole, with nothing read, naming a line of the file or none. What opens is traced,
// its extremes alternate in increasing x, and its measurements either fail with
// ComputationError or give finite values.
#include "ComputationError.h"
#include "Extremes.h"
#include "FuzzSupport.h"
#include "OscillogramMeasurements.h"
#include "ScopeFileReader.h"

#include <cmath>
#include <string_view>

namespace {

std::size_t linesOf(std::string_view bytes) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ScopeFileReading reading = readScopeFile(bytes);
    const ScopeFile& file = reading.file;
    if (reading.refusal) {
        require(file.times.empty() && file.columns.empty(), "a refused file gives nothing");
        require(reading.refusal->line <= linesOf(bytes), "a refusal names a line of the file");
        return 0;
    }
    require(file.times.size() >= minScopeSamples, "a file that opens has its samples");
    require(!file.columns.empty() && file.columnNames.size() == file.columns.size(),
            "every value column is named");
    for (std::size_t i = 1; i < file.times.size(); ++i)
        require(file.times[i - 1] < file.times[i], "the times increase");
    for (const auto& column : file.columns)
        require(column.size() == file.times.size(), "every column is as long as the times");

    const Trace trace = traceOfScopeColumn(file, 0);
    const std::vector<Extreme> extremes = findExtremes(trace);
    for (std::size_t i = 1; i < extremes.size(); ++i)
        require(extremes[i - 1].x <= extremes[i].x &&
                    extremes[i - 1].maximum != extremes[i].maximum,
                "the extremes alternate in increasing x");
    const std::optional<double> zero = zeroLineOf(extremes, trace);
    require(zero.has_value(), "an opened file's trace has a zero line");
    try {
        const OscillogramMeasurements m = measureOscillogram(extremes, *zero);
        require(std::isfinite(*m.distance.mean), "the distance is finite");
    } catch (const ComputationError&) {
    }
    return 0;
}

// Arbitrary texts, one a line, as a column of the journal, under a comma locale: the column
// fails exactly at its first text that parseNumber rejects, naming that row; otherwise the
// statistics at each confidence agree with a plain computation in long double, or fail
// with Overflow near the end of the double range, and the result line keeps the rounding
// rule of ReportRounding.h. Grubbs' test names a value exactly when its G, computed in long
// double from the first value, exceeds the critical value, and G never exceeds the largest
// that n values allow.
#include "ComputationError.h"
#include "FuzzSupport.h"
#include "Grubbs.h"
#include "NumberText.h"
#include "ReportRounding.h"
#include "ResultLine.h"
#include "SeriesText.h"
#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ComputationError::Kind;

const NumberFormat comma{","};
constexpr MeasurementField quantity = MeasurementField::C;

std::vector<std::string> linesOf(const std::uint8_t* data, std::size_t size) {
    std::size_t count = static_cast<std::size_t>(std::count(data, data + size, '\n'));
    if (size > 0 && data[size - 1] != '\n')
        ++count;
    return splitFields(data, size, std::min<std::size_t>(count, 64));
}

std::optional<std::size_t> firstRejectedRow(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            parseNumber(texts[i], comma);
        } catch (const ComputationError&) {
            return i + 1;
        }
    }
    return std::nullopt;
}

// A rounded text read back: its value, its decimals and its significant digits.
struct Reading {
    long double value = 0.0L;
    std::size_t decimals = 0;
    std::string significant;
};

Reading readBack(const std::string& text) {
    Reading reading;
    reading.value = parseNumber(text, comma);
    const auto mark = text.find(',');
    reading.decimals = mark == std::string::npos ? 0 : text.size() - mark - 1;
    for (const char c : text)
        if (c >= '0' && c <= '9' && (c != '0' || !reading.significant.empty()))
            reading.significant += c;
    return reading;
}

// Whether a rounded mantissa lies within half a unit of its last digit of the exact value
// divided by the power of ten. The digits rounded are the shortest that read back to the
// double, which may lie half a unit in its last place away from it: few digits for a
// denormal.
bool roundsTo(long double rounded, double exact, long double power, std::size_t decimals) {
    const long double halfUnit = 0.5L * std::pow(10.0L, -static_cast<long double>(decimals));
    const double magnitude = std::fabs(exact);
    const long double shortestText =
        (std::nextafter(magnitude, HUGE_VAL) - magnitude) + magnitude * 1e-15L;
    return std::fabs(rounded - exact / power) <= halfUnit * (1.0L + 1e-9L) + shortestText / power;
}

void checkRounding(double mean, double halfWidth) {
    const RoundedInterval rounded = roundForReport(mean, halfWidth, comma);
    const Reading middle = readBack(rounded.mean);
    const Reading width = readBack(rounded.halfWidth);
    const long double power = std::pow(10.0L, static_cast<long double>(rounded.exponent));
    const long double larger = std::max(std::fabs(middle.value), width.value);
    require(rounded.exponent == 0 ? larger == 0.0L || (larger >= 1e-3L && larger < 1e4L)
                                  : larger >= 1.0L && larger < 10.0L,
            "plain between 10^-3 and 10^4, else a mantissa from 1 to 10");
    require(middle.value == 0.0L || std::signbit(middle.value) == std::signbit(mean),
            "the rounded mean keeps its sign");
    if (halfWidth == 0.0) {
        require(rounded.halfWidth == "0", "no spread is written 0");
        require(middle.significant.size() <= 15, "the mean keeps at most 15 digits");
        require(std::fabs(middle.value * power - mean) <= std::fabs(mean) * 1e-14L,
                "the mean keeps 15 digits");
        return;
    }
    const std::string& digits = width.significant;
    // Two digits where Δ leads with 1 or 2; 2,95… rounds up to those two digits "30".
    require((digits.size() == 1 && digits[0] >= '3') ||
                (digits.size() == 2 && (digits[0] == '1' || digits[0] == '2')) || digits == "30",
            "one significant digit, two when the first is 1 or 2");
    require(middle.decimals == width.decimals, "the mean is rounded to the half-width's place");
    require(roundsTo(width.value, halfWidth, power, width.decimals),
            "the half-width rounds to its last digit");
    require(roundsTo(middle.value, mean, power, middle.decimals),
            "the mean rounds to its last digit");
}

void checkStatistics(const std::vector<double>& values) {
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    double largest = 0.0;
    long double sum = 0.0L;
    for (const double value : values) {
        largest = std::max(largest, std::fabs(value));
        sum += value;
    }
    const bool equal = !values.empty() && *lowest == *highest;
    const auto n = static_cast<long double>(values.size());

    double previousHalfWidth = 0.0;
    for (const Confidence confidence : {Confidence::P90, Confidence::P95, Confidence::P99}) {
        SeriesStatistics statistics;
        try {
            statistics = seriesStatistics(values, confidence, JournalColumn{quantity});
        } catch (const ComputationError& error) {
            require(error.kind() == Kind::Overflow, "statistics fail only with Overflow");
            require(error.subject() == FailureSubject(JournalColumn{quantity}),
                    "the failure names the column");
            require(largest > 1e305, "only values near the end of the range overflow");
            previousHalfWidth = HUGE_VAL;
            continue;
        }
        require(statistics.count == values.size(), "n is the number of values");
        require(statistics.mean.has_value() == !values.empty(), "a mean from one value on");
        require(statistics.spread.has_value() == (values.size() >= 2),
                "a spread from two values on");
        const std::optional<std::string> line = resultLine("C", statistics, comma);
        require(line.has_value() == statistics.spread.has_value(), "a line with the spread");
        if (!statistics.mean)
            continue;
        const double mean = *statistics.mean;
        const double slack = largest * 1e-15;
        require(mean >= *lowest - slack && mean <= *highest + slack, "the mean lies in the range");
        if (!statistics.spread)
            continue;

        const Spread& spread = *statistics.spread;
        require(std::isfinite(spread.halfWidth) && spread.halfWidth >= 0.0 &&
                    spread.standardDeviation >= 0.0 && spread.standardError >= 0.0,
                "the spread is finite and not negative");
        require(!equal || (mean == *lowest && spread.halfWidth == 0.0),
                "equal values: their own mean and no spread");
        const bool percentInRange = mean != 0.0 && spread.halfWidth / std::fabs(mean) * 100.0L <=
                                                       std::numeric_limits<double>::max();
        require(spread.relativeErrorPercent.has_value() == percentInRange,
                "a relative error unless the mean is zero or the error beyond the range");
        require(spread.halfWidth >= previousHalfWidth, "a higher confidence, a wider interval");
        previousHalfWidth = spread.halfWidth;

        // Within these magnitudes a plain two-pass computation in long double is exact
        // enough to compare with.
        if (largest < 1e100 && largest > 1e-100) {
            const long double plainMean = sum / n;
            long double squares = 0.0L;
            for (const double value : values)
                squares += (value - plainMean) * (value - plainMean);
            const long double deviation = std::sqrt(squares / (n - 1.0L));
            require(std::fabs(mean - plainMean) <= largest * 1e-14L, "the mean");
            require(std::fabs(spread.standardDeviation - deviation) <= largest * 1e-12L,
                    "the standard deviation");
            require(std::fabs(spread.halfWidth - spread.studentCoefficient * deviation /
                                                     std::sqrt(n)) <= largest * 1e-10L,
                    "the half-width");
        }
        checkRounding(mean, spread.halfWidth);
    }
}

void checkGrossError(const std::vector<double>& values) {
    const std::size_t count = values.size();
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    // G from deviations taken from the first value, in which close values keep their
    // digits; the farthest value and the sum of squares.
    long double sum = 0.0L;
    for (const double value : values)
        sum += static_cast<long double>(value) - values.front();
    const long double mean = count == 0 ? 0.0L : sum / static_cast<long double>(count);
    long double squares = 0.0L;
    long double farthest = 0.0L;
    for (const double value : values) {
        const long double deviation = (static_cast<long double>(value) - values.front()) - mean;
        squares += deviation * deviation;
        farthest = std::max(farthest, std::fabs(deviation));
    }
    for (const Confidence confidence : {Confidence::P90, Confidence::P95, Confidence::P99}) {
        const std::optional<GrubbsSuspect> suspect = grubbsSuspect(values, confidence);
        if (count < 3 || *lowest == *highest) {
            require(!suspect, "no suspect among fewer than three values or equal ones");
            continue;
        }
        const double critical = grubbsCriticalValue(confidence, count);
        const long double n = static_cast<long double>(count);
        const long double g = farthest / std::sqrt(squares / (n - 1.0L));
        const long double largest = (n - 1.0L) / std::sqrt(n);
        if (suspect) {
            require(suspect->index < count, "the suspect is one of the values");
            require(suspect->criticalValue == critical, "the critical value of n and P");
            require(suspect->statistic > critical, "a suspect's G exceeds the critical value");
            require(suspect->statistic <= largest * (1.0L + 1e-12L),
                    "G no larger than n values allow");
            require(std::fabs(suspect->statistic - g) <= g * 1e-9L, "G as computed apart");
        } else {
            require(g <= critical * (1.0L + 1e-9L), "no suspect only where G is within");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> texts = linesOf(data, size);
    const std::optional<std::size_t> rejected = firstRejectedRow(texts);
    std::vector<double> values;
    try {
        values = parseSeries(texts, quantity, comma);
    } catch (const ComputationError& error) {
        const auto* cell = std::get_if<JournalCell>(&error.subject());
        require(cell && cell->quantity == quantity && rejected && cell->row == *rejected,
                "the failure names the first rejected row of the column");
        return 0;
    }
    require(!rejected, "a column with a rejected text fails");
    checkStatistics(values);
    checkGrossError(values);
    return 0;
}

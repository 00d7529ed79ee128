// Any bytes as a field text, under a comma and a point locale: parseNumber accepts
// exactly the texts of the grammar documented in NumberText.h, and what it accepts is
// written and read back to the same 15 significant digits.
#include "ComputationError.h"
#include "FuzzSupport.h"
#include "NumberText.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

namespace {

using Kind = ComputationError::Kind;

// The documented grammar, written independently of the parser. Under a comma or a point
// locale the locale's separator is one of ',' and '.', so the decimal mark is [,.].
const std::regex& grammar() {
    static const std::regex pattern("[ \\t\\n\\r\\v\\f]*"
                                    "(?:[+\\-]|\xE2\x88\x92)?"
                                    "(?:[0-9]+(?:[,.][0-9]*)?|[,.][0-9]+)"
                                    "(?:[eE](?:[+\\-]|\xE2\x88\x92)?[0-9]+)?"
                                    "[ \\t\\n\\r\\v\\f]*");
    return pattern;
}

struct Reading {
    std::optional<Kind> failure;
    double value = 0.0;
};

Reading read(std::string_view text, const NumberFormat& format) {
    try {
        return {std::nullopt, parseNumber(text, format)};
    } catch (const ComputationError& error) {
        return {error.kind()};
    }
}

void checkRoundTrip(double value, const NumberFormat& format) {
    require(std::isfinite(value), "an accepted text reads as a finite number");
    const std::string text = formatNumber(value, format);
    const double back = parseNumber(text, format);
    // Rounding to 15 significant digits moves a value by at most 5e-15 of itself; reading
    // the digits back adds at most half a unit in the last place.
    const double magnitude = std::fabs(value);
    const double slack = magnitude * 5e-15 + (magnitude - std::nextafter(magnitude, 0.0));
    require(std::fabs(back - value) <= slack, "the written text reads back to 15 digits");
    require(formatNumber(back, format) == text, "the read-back value is written the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const begin = reinterpret_cast<const char*>(data);
    const std::string_view text(begin, size);
    const bool grammatical = std::regex_match(begin, begin + size, grammar());

    const Reading comma = read(text, NumberFormat{","});
    const Reading point = read(text, NumberFormat{"."});
    // Both marks are accepted under both locales, so the two readings are the same.
    require(comma.failure == point.failure, "a comma and a point locale fail alike");
    require(std::memcmp(&comma.value, &point.value, sizeof(double)) == 0,
            "a comma and a point locale read the same value");

    if (!grammatical) {
        require(comma.failure == Kind::NotANumber, "a text outside the grammar is not a number");
        return 0;
    }
    require(!comma.failure || *comma.failure == Kind::Overflow,
            "a text of the grammar reads as a number or overflows");
    if (!comma.failure) {
        checkRoundTrip(comma.value, NumberFormat{","});
        checkRoundTrip(comma.value, NumberFormat{"."});
    }
    return 0;
}

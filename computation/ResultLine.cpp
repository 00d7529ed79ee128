/*
 * Joins the two numbers rounded by roundForReport, their shared power of ten, P and n into one
 * line of UTF-8 text, leaving the rounding and the choice of exponent to that function.
 */
#include "ResultLine.h"

#include "NumberText.h"
#include "ReportRounding.h"

#include <cstdlib>

namespace {

// The exponent of a power of ten, in superscript characters.
std::string superscript(int exponent) {
    static constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    // The sign is already written, so std::abs leaves bare ASCII digits to index the table: -8
    // gives "⁻" and then digits[8]. A group separator here would index outside it.
    for (const char digit : formatInteger(std::abs(exponent)))
        text += digits[digit - '0'];
    return text;
}

std::string probabilityText(Confidence confidence, const NumberFormat& format) {
    switch (confidence) {
    case Confidence::P90:
        return "0" + format.decimalSeparator + "90";
    case Confidence::P95:
        return "0" + format.decimalSeparator + "95";
    case Confidence::P99:
        return "0" + format.decimalSeparator + "99";
    }
    return "0" + format.decimalSeparator + "95";
}

} // namespace

std::optional<std::string> resultLine(std::string_view symbol, const SeriesStatistics& statistics,
                                      const NumberFormat& format) {
    // A single value has a mean but no spread, so both are tested before being dereferenced.
    if (!statistics.mean || !statistics.spread)
        return std::nullopt;
    const RoundedInterval rounded =
        roundForReport(*statistics.mean, statistics.spread->halfWidth, format);
    std::string line(symbol);
    line += " = (" + rounded.mean + " ± " + rounded.halfWidth + ")";
    // Zero means both numbers are written plainly, so no "·10⁰" follows them.
    if (rounded.exponent != 0)
        line += "·10" + superscript(rounded.exponent);
    line += ", P = " + probabilityText(statistics.confidence, format);
    line += ", n = " + formatInteger(static_cast<long long>(statistics.count));
    return line;
}

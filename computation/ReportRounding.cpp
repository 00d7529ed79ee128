#include "ReportRounding.h"

#include "ComputationError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace {

using Kind = ComputationError::Kind;

constexpr std::string_view minusSign = "\u2212";

// A non-negative decimal number: the integer `digits`, without leading zeros, times
// 10^place. Rounding works on these digits, so it neither overflows nor adds binary error.
struct Decimal {
    std::string digits = "0";
    int place = 0;

    bool isZero() const { return digits == "0"; }
    // The place of the leading digit; for zero, the place itself.
    int order() const { return place + static_cast<int>(digits.size()) - 1; }
};

std::string withoutLeadingZeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The digits of a decimal text as {fmt} writes it ("0.0125", "125", "1.25e+20"), without
// leading or trailing zeros; zero is {"0", 0}.
Decimal fromText(std::string_view text) {
    const auto e = std::min(text.find('e'), text.size());
    const auto mantissa = text.substr(0, e);
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    std::string digits(mantissa.substr(0, point));
    int fractionDigits = 0;
    if (point < mantissa.size()) {
        digits += mantissa.substr(point + 1);
        fractionDigits = static_cast<int>(mantissa.size() - point - 1);
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    const auto last = digits.find_last_not_of('0');

    std::string_view exponentText = text.substr(std::min(e + 1, text.size()));
    if (exponentText.starts_with('+'))
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    const int trailingZeros = static_cast<int>(digits.size() - last - 1);
    return {digits.substr(first, last + 1 - first), exponent - fractionDigits + trailingZeros};
}

// The shortest digits that read back to the magnitude.
Decimal shortestDigits(double magnitude) {
    char buffer[32];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{}", magnitude);
    return fromText({buffer, written.size});
}

// The magnitude rounded to 15 significant digits.
Decimal fifteenDigits(double magnitude) {
    char buffer[32];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{:.14e}", magnitude);
    return fromText({buffer, written.size});
}

void increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The number rounded half up to a multiple of 10^place, with its last digit at that place.
Decimal roundAt(const Decimal& number, int place) {
    if (place <= number.place) {
        const auto zeros = static_cast<std::size_t>(number.place - place);
        return {withoutLeadingZeros(number.digits + std::string(zeros, '0')), place};
    }
    const auto dropped = static_cast<std::size_t>(place - number.place);
    if (dropped > number.digits.size())
        return {"0", place};
    std::string kept = number.digits.substr(0, number.digits.size() - dropped);
    if (kept.empty())
        kept = "0";
    if (number.digits[number.digits.size() - dropped] >= '5')
        increment(kept);
    return {withoutLeadingZeros(kept), place};
}

// The half-width rounded to the one or two significant digits a report keeps.
Decimal reportedHalfWidth(double halfWidth) {
    const Decimal exact = shortestDigits(halfWidth);
    const Decimal oneDigit = roundAt(exact, exact.order());
    // The leading digit of Δ as computed decides; a rounding that carries into the next
    // power of ten leads with 1 as well.
    const bool twoDigits =
        exact.digits[0] == '1' || exact.digits[0] == '2' || oneDigit.digits[0] == '1';
    return twoDigits ? roundAt(exact, oneDigit.order() - 1) : oneDigit;
}

// The number divided by 10^exponent, with the digits down to its place.
std::string write(const Decimal& number, int exponent, const NumberFormat& format) {
    const auto decimals = static_cast<std::size_t>(exponent - number.place);
    std::string digits = number.digits;
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, format.decimalSeparator);
    return digits;
}

void requireFinite(double value) {
    if (std::isnan(value))
        throw ComputationError(Kind::InvalidArgument);
    if (std::isinf(value))
        throw ComputationError(Kind::Overflow);
}

} // namespace

RoundedInterval roundForReport(double mean, double halfWidth, const NumberFormat& format) {
    requireFinite(mean);
    requireFinite(halfWidth);
    if (halfWidth < 0.0)
        throw ComputationError(Kind::InvalidArgument);

    Decimal width;
    Decimal middle;
    if (halfWidth == 0.0) {
        middle = fifteenDigits(std::fabs(mean));
        // Where it is written plainly, a whole number keeps its zeros: 1230, not 1,23·10³.
        if (middle.order() <= 3)
            middle = roundAt(middle, std::min(middle.place, 0));
    } else {
        width = reportedHalfWidth(halfWidth);
        middle = roundAt(shortestDigits(std::fabs(mean)), width.place);
    }
    if (middle.isZero() && width.isZero())
        return {"0", "0", 0};

    const int place = width.isZero() ? middle.place : width.place;
    int order = width.isZero() ? middle.order() : width.order();
    if (!middle.isZero())
        order = std::max(order, middle.order());
    const bool plain = place <= 0 && order >= -3 && order <= 3;
    const int exponent = plain ? 0 : order;

    RoundedInterval rounded;
    rounded.exponent = exponent;
    rounded.halfWidth = width.isZero() ? "0" : write(width, exponent, format);
    rounded.mean = write(middle, exponent, format);
    if (mean < 0.0 && !middle.isZero())
        rounded.mean.insert(0, minusSign);
    return rounded;
}

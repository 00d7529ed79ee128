#include "NumberText.h"

#include "ComputationError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

using Kind = ComputationError::Kind;

constexpr std::string_view blanks = " \t\r\n\v\f";
constexpr std::string_view minusSign = "\u2212";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool consume(std::string_view& text, std::string_view prefix) {
    if (prefix.empty() || !text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Moves an optional sign from text to out, where only '-' is kept.
void copySign(std::string_view& text, std::string& out) {
    if (consume(text, "+"))
        return;
    if (consume(text, "-") || consume(text, minusSign))
        out += '-';
}

// Moves leading digits from text to out; returns how many there were.
std::size_t copyDigits(std::string_view& text, std::string& out) {
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count]))
        ++count;
    out.append(text.substr(0, count));
    text.remove_prefix(count);
    return count;
}

// For a canonical text that std::from_chars found out of range: whether its magnitude
// lies above the double range (and not below it). Out-of-range texts are hundreds of
// decimal orders away from 1, so the order of the first significant digit decides.
bool beyondDoubleRange(std::string_view canonical) {
    const auto exponentAt = canonical.find('e');
    const auto mantissa = canonical.substr(0, exponentAt);
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");

    long long order = first < point ? static_cast<long long>(point - first) - 1
                                    : -static_cast<long long>(first - point);
    if (exponentAt != std::string_view::npos) {
        const auto digits = canonical.substr(exponentAt + 1);
        // An exponent beyond the int range decides alone: it is clamped there, which keeps
        // the sum from overflowing. from_chars leaves the value alone when out of range.
        constexpr long long bound = std::numeric_limits<int>::max();
        long long exponent = digits.starts_with('-') ? -bound : bound;
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        order += std::clamp(exponent, -bound, bound);
    }
    return order > 0;
}

} // namespace

double parseNumber(std::string_view text, const NumberFormat& format, FailureSubject subject) {
    const auto notANumber = [subject] { return ComputationError(Kind::NotANumber, subject); };
    const auto begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        throw notANumber();
    text = text.substr(begin, text.find_last_not_of(blanks) - begin + 1);

    // The text is rewritten in the one form std::from_chars reads: '-', digits, '.', 'e'.
    std::string canonical;
    canonical.reserve(text.size());
    copySign(text, canonical);
    const bool negative = !canonical.empty();

    std::size_t digits = copyDigits(text, canonical);
    if (consume(text, format.decimalSeparator) || consume(text, ",") || consume(text, ".")) {
        canonical += '.';
        digits += copyDigits(text, canonical);
    }
    if (digits == 0)
        throw notANumber();

    if (consume(text, "e") || consume(text, "E")) {
        canonical += 'e';
        copySign(text, canonical);
        if (copyDigits(text, canonical) == 0)
            throw notANumber();
    }
    if (!text.empty())
        throw notANumber();

    double value = 0.0;
    const char* const end = canonical.data() + canonical.size();
    const auto [stop, error] = std::from_chars(canonical.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        if (beyondDoubleRange(canonical))
            throw ComputationError(Kind::Overflow, subject);
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || stop != end)
        throw notANumber();
    return value;
}

std::string formatNumber(double value, const NumberFormat& format) {
    if (std::isinf(value))
        throw ComputationError(Kind::Overflow);
    if (std::isnan(value))
        throw ComputationError(Kind::InvalidArgument);
    if (value == 0.0)
        return "0"; // also for negative zero

    // Near the top of the double range, rounding to 15 digits would give a text beyond the
    // range, which could not be read back; such values are written rounded towards zero.
    constexpr double largestFifteenDigits = 1.79769313486231e308;
    if (std::fabs(value) > largestFifteenDigits)
        value = std::copysign(largestFifteenDigits, value);

    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text;
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.')
            text += format.decimalSeparator;
        else
            text += *c;
    }
    return text;
}

std::string formatSignificant(double value, int digits, const NumberFormat& format) {
    if (!std::isfinite(value))
        return formatNumber(value, format);
    char buffer[32];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits)
            .ptr;
    double rounded = value; // from_chars leaves it so when the rounded text is out of range
    std::from_chars(buffer, end, rounded);
    return formatNumber(rounded, format);
}

std::string formatInteger(long long value) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

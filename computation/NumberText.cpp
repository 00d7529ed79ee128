#include "NumberText.h"

#include "ComputationError.h"

#include <cmath>
#include <system_error>

#include <fast_float/fast_float.h>
#include <fmt/format.h>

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

} // namespace

double parseNumber(std::string_view text, const NumberFormat& format, FailureSubject subject) {
    const auto notANumber = [subject] { return ComputationError(Kind::NotANumber, subject); };
    const auto begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        throw notANumber();
    text = text.substr(begin, text.find_last_not_of(blanks) - begin + 1);

    // The text is rewritten in the one form fast_float reads: '-', digits, '.', 'e'.
    std::string canonical;
    canonical.reserve(text.size());
    copySign(text, canonical);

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
    const auto [stop, error] = fast_float::from_chars(canonical.data(), end, value);
    if (error != std::errc() || stop != end)
        throw notANumber();
    // fast_float reads a text above the double range as infinity and one below it as a
    // zero of its sign; the text itself is finite.
    if (std::isinf(value))
        throw ComputationError(Kind::Overflow, subject);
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
    const char* const end = fmt::format_to_n(buffer, sizeof buffer, "{:.15g}", value).out;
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
    const char* const end = fmt::format_to_n(buffer, sizeof buffer, "{:.{}g}", value, digits).out;
    double rounded = 0.0;
    fast_float::from_chars(buffer, end, rounded);
    // Rounded up beyond the top of the range, the text reads as infinity.
    return formatNumber(std::isinf(rounded) ? value : rounded, format);
}

std::string formatInteger(long long value) {
    return fmt::format_int(value).str();
}

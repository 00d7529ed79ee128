#pragma once

#include "FailureSubject.h"
#include "NumberFormat.h"

#include <string>
#include <string_view>

// Conversions between the text of a field and a number.
//
// parseNumber accepts, after dropping surrounding blanks (space, \t, \n, \r, \v, \f): an
// optional sign (+, - or U+2212), digits with at most one decimal mark (the locale's
// separator, or either of ',' and '.'), and an optional exponent: e or E, an optional
// sign as before, and at least one digit. At least one digit must come before the
// exponent. Anything else raises NotANumber; a finite text beyond the double range raises
// Overflow; a text that underflows reads as zero or a denormal. The failure names
// `subject`, the field whose text this is.
double parseNumber(std::string_view text, const NumberFormat& format, FailureSubject subject = {});

// Writes a value rounded to 15 significant digits, without trailing zeros and without a
// separator when nothing follows it, in exponent form for very large or small magnitudes.
// Negative zero is written "0". A non-finite value raises ComputationError.
std::string formatNumber(double value, const NumberFormat& format);

// Writes a value rounded to `digits` significant digits (1 to 15), as formatNumber writes
// it: for a figure read at a glance beside the fifteen a field holds. Rounding goes
// through the shortest decimal text, so no binary noise is written out; where it would
// pass the top of the double range, the value is written as formatNumber writes it.
std::string formatSignificant(double value, int digits, const NumberFormat& format);

// Writes an integer as plain decimal digits.
std::string formatInteger(long long value);

#pragma once

#include "NumberFormat.h"

#include <string>

// A mean and the half-width Δ of its confidence interval, rounded as a laboratory report
// gives them, with the locale's decimal separator.
//
// Δ is rounded to one significant digit; when its leading digit is 1 or 2, to two
// significant digits instead: 0.0149 gives 0.015, 0.36 gives 0.4, 2.46 gives 2.5, 0.276
// gives 0.28. A Δ that rounds up to the next power of ten then leads with 1 and so keeps
// two digits: 0.096 gives 0.10. The mean is
// rounded to the same decimal place. Both round half away from zero on the shortest decimal
// text that reads back to the double, as a reader of that text would: 12.25 ± 0.3 gives
// 12.3. A Δ of zero is written "0" and leaves the mean its 15 significant digits without
// trailing zeros, as formatNumber writes it.
//
// Both are written plainly when the larger of the two, rounded, has its leading digit
// between the places 10^-3 and 10^3 and Δ keeps no digit left of the units: "12,3" and
// "2,5". Otherwise both are mantissas of one power of ten, that of the larger one's leading
// digit (`exponent`), and keep the same digits: 2.53e-8 and 1.4e-9 give "2,53" and "0,14"
// with exponent -8. A negative mean has the sign U+2212 "−"; a mean that rounds to zero has
// none.
struct RoundedInterval {
    std::string mean;
    std::string halfWidth;
    int exponent = 0; // both are to be multiplied by 10^exponent; 0 when written plainly
};

// A negative or NaN half-width or a NaN mean raises InvalidArgument, an infinite value
// Overflow.
RoundedInterval roundForReport(double mean, double halfWidth, const NumberFormat& format);

#pragma once

#include "NumberFormat.h"
#include "Statistics.h"

#include <optional>
#include <string>
#include <string_view>

// The result of a series as a report writes it, with the mean and Δ rounded by
// roundForReport and the locale's decimal separator:
//   "T = (6,0 ± 0,3), P = 0,95, n = 5"
//   "C = (2,53 ± 0,14)·10⁻⁸, P = 0,95, n = 5"
// A shared power of ten follows the parenthesis as U+00B7 "·", "10" and the exponent in
// superscript characters (U+207B "⁻" for its sign). P is written with two decimals (0,90,
// 0,95, 0,99). `symbol` names the quantity, such as "T" or "λ", in UTF-8. None when the
// series has fewer than two values, which give no interval.
std::optional<std::string> resultLine(std::string_view symbol, const SeriesStatistics& statistics,
                                      const NumberFormat& format);

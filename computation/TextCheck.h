#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The line, counted from 1 as LF, CR LF and a lone CR end lines, of the first byte that is
// NUL or not part of well-formed UTF-8, if any: what the readers of files refuse as not text.
std::optional<std::size_t> lineOfFirstNonText(std::string_view text);

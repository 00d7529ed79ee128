#pragma once

#include "Trace.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a scope's file is refused as a whole, and where: its line counted from 1 (0 for the
// file as a whole). The window words it.
struct ScopeFileRefusal {
    enum class Kind {
        TooLarge,         // more bytes than a scope's export holds
        NotText,          // a NUL byte or bytes that are not UTF-8
        NoSamples,        // no line of numbers after at most maxScopeHeaderLines others
        WrongCellCount,   // a line with other than the first line of numbers' cells
        NotANumber,       // a cell that is not a number
        OutOfRange,       // a number beyond the double range
        TimeNotIncreasing // a time not above the one before it
    };

    Kind kind = Kind::NoSamples;
    std::size_t line = 0;
    std::size_t cells = 0; // for WrongCellCount: the cells the line holds

    friend bool operator==(const ScopeFileRefusal&, const ScopeFileRefusal&) = default;
};

// A digital scope's export: the times of the samples and one column of values per channel.
struct ScopeFile {
    std::string timeUnit;                 // as the header writes it ("s", "ms", "мкс"), or ""
    std::vector<std::string> columnNames; // of the value columns, from the header, or ""
    std::vector<double> times;
    std::vector<std::vector<double>> columns; // each as long as times
};

struct ScopeFileReading {
    ScopeFile file;
    std::optional<ScopeFileRefusal> refusal;
};

inline constexpr std::size_t maxScopeFileBytes = 64 * 1024 * 1024;
inline constexpr std::size_t maxScopeHeaderLines = 64;
inline constexpr std::size_t minScopeSamples = 8;

// Reads a scope's CSV or TSV export: UTF-8 with or without a byte-order mark, lines ended
// by LF, CR LF or CR; up to maxScopeHeaderLines lines of anything, then lines of numbers:
// the time, then one or more values, separated by Tab, ';', ',' or blanks, each number as
// parseNumber reads it, with either decimal mark; empty cells at a line's end and empty
// lines ignored. The last header line with as many cells names the columns, and a unit in
// brackets or after a comma in the time's name ("Time (s)", "t, мс", "TIME[us]") is the
// time unit. At least minScopeSamples lines of numbers, their times increasing.
ScopeFileReading readScopeFile(std::string_view bytes);

// The trace of one value column against the times. An index beyond the columns gives an
// empty trace.
Trace traceOfScopeColumn(const ScopeFile& file, std::size_t column);

#pragma once

#include "MeasurementFields.h"

#include <cstddef>
#include <optional>

// Why a file read back into the journal is refused as a whole, and where: its line counted
// from 1 (0 for the file as a whole) and, for a text, the quantity of its column. The
// window words it.
struct FileRefusal {
    enum class Kind {
        TooLarge,       // more bytes than a journal ever has
        NotText,        // a NUL byte or bytes that are not UTF-8
        NotAJournal,    // the first line is not the journal's header
        UnclosedQuote,  // a quoted field without its closing quote
        StrayQuote,     // a closing quote followed by more than the separator
        WrongCellCount, // a row without ten cells: its number and the nine texts
        BadRowNumber,   // a row's number that is not a whole number
        NotANumber,     // a text that parseNumber rejects
        OutOfRange,     // a number beyond the double range
        UnexpectedText, // after the rows, something else than the statistics
        NoRows,         // a journal without a single row
        FutureVersion,  // a recovery file written by a later version of the program
        Truncated,      // a recovery file that ends before its last line
        Malformed       // a recovery file's line not as the program writes it
    };

    FileRefusal() = default;
    FileRefusal(Kind kind, std::size_t line, std::optional<MeasurementField> quantity = {},
                std::size_t cells = 0)
        : kind(kind), line(line), quantity(quantity), cells(cells) {}

    Kind kind = Kind::NotAJournal;
    std::size_t line = 0;
    std::optional<MeasurementField> quantity;
    // For WrongCellCount: the cells the line holds.
    std::size_t cells = 0;

    friend bool operator==(const FileRefusal&, const FileRefusal&) = default;
};

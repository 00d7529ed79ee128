#pragma once

#include "FileRefusal.h"
#include "JournalColumns.h"
#include "NumberFormat.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// What a CSV file read back into the journal gives: its rows, or why it is refused as a
// whole (then no rows).
struct JournalCsvReading {
    std::vector<JournalTexts> rows;
    std::optional<FileRefusal> refusal;
};

// More than a journal of many thousand rows with its statistics takes.
inline constexpr std::size_t maxJournalFileBytes = 8 * 1024 * 1024;

// Reads the bytes of a journal saved as CSV by the program, also after a spreadsheet saved
// it again: UTF-8 with or without a byte-order mark; ';', ',' or Tab between the fields,
// the one the header line uses; fields quoted or not, quotes doubled inside (RFC 4180);
// lines ended by LF, CR LF or CR; empty cells at the end of a line ignored. The first line
// is the header "№" and the nine symbols of the columns; each following line a row: its
// number (a whole number, not kept, as the journal numbers its rows itself) and the nine
// texts, each one that parseNumber reads, its decimal mark made the format's separator. The
// rows end at an empty line or at the end; what may follow is the statistics block (a line
// starting with "Величина" and anything after it), which is ignored, as the journal works
// out its statistics itself.
JournalCsvReading readJournalCsv(std::string_view bytes, const NumberFormat& format);

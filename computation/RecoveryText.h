#pragma once

#include "FileRefusal.h"
#include "JournalColumns.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal as its recovery file keeps it between a change and the next: the rows and
// when the last of them was added, in seconds since 1970-01-01 UTC.
struct RecoveredJournal {
    std::vector<JournalTexts> rows;
    std::int64_t lastRowTime = 0;
    friend bool operator==(const RecoveredJournal&, const RecoveredJournal&) = default;
};

// The text of the recovery file, UTF-8, one record a line ended by LF:
//   damped-oscillations journal recovery 1
//   last-row <seconds>
//   rows <count>
//   <the nine texts of a row in the order of the columns, separated by Tab>   (count lines)
//   end
// In a text, a backslash, Tab, LF and CR are written \\, \t, \n and \r.
std::string recoveryText(const RecoveredJournal& journal);

struct RecoveryReading {
    RecoveredJournal journal;
    std::optional<FileRefusal> refusal;
};

// Reads a text that recoveryText wrote. One that is not (edited, cut short, from a later
// version of the format, larger than a journal CSV may be) is refused, naming its line;
// each text must be one that parseNumber reads, as every Calculate's texts are.
RecoveryReading readRecoveryText(std::string_view text);

// Any bytes as the journal's recovery file: it either opens to a journal whose texts
// parseNumber reads, which written again reads back the same, and of which no shorter part
// of the file opens; or it is refused with an empty journal, naming a line of the file.
// A file cut short never opens to a part of the journal.
#include "ComputationError.h"
#include "FuzzSupport.h"
#include "NumberText.h"
#include "RecoveryText.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RecoveryReading reading = readRecoveryText(text);
    if (reading.refusal) {
        require(reading.journal == RecoveredJournal{}, "a refused file gives an empty journal");
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        require(reading.refusal->line >= 1 && reading.refusal->line <= lines + 1,
                "a refusal names a line of the file, or the one after its last");
        return 0;
    }
    for (const JournalTexts& texts : reading.journal.rows) {
        for (const std::string& field : texts) {
            try {
                parseNumber(field, NumberFormat{});
            } catch (const ComputationError&) {
                require(false, "every text of a row is a number");
            }
        }
    }
    const RecoveryReading again = readRecoveryText(recoveryText(reading.journal));
    require(!again.refusal && again.journal == reading.journal,
            "the journal written again reads back the same");
    for (std::size_t cut = 0; cut < size; ++cut)
        require(readRecoveryText(text.substr(0, cut)).refusal.has_value(),
                "a file cut short is refused");
    return 0;
}

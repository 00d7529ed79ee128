#pragma once

#include "JournalColumns.h"
#include "JournalFileSource.h"
#include "NumberFormat.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class QWidget;

namespace journalOpening {

// The rows of a journal file and where they go: after the journal's current ones or in
// their place.
struct OpenedRows {
    std::vector<JournalTexts> rows;
    bool instead = false;
};

// Reads a journal file for a journal of `currentRows` rows, asking where its rows go when
// there are any. A file that is not such a journal is refused as a whole in a message
// naming it, its line and what is wrong. Nothing when refused or the user cancels.
std::optional<OpenedRows> read(QWidget* parent, qsizetype currentRows, const NumberFormat& format,
                               const OpenedFile& file);

} // namespace journalOpening

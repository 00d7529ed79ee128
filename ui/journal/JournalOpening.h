#pragma once

#include "JournalFileSource.h"
#include "NumberFormat.h"

class JournalModel;
class QWidget;

namespace journalOpening {

// Reads a journal file into the journal: its rows after the current ones or in their
// place, as the user answers when the journal holds rows, in one step that undo takes
// back. A file that is not such a journal is refused as a whole in a message naming it,
// its line and what is wrong, and the journal stays as it was. True once rows are added.
bool open(QWidget* parent, JournalModel& model, const NumberFormat& format, const OpenedFile& file);

} // namespace journalOpening

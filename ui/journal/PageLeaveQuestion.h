#pragma once

class JournalModel;

// A page has no window to close: while the journal holds rows neither copied nor saved,
// leaving the page makes the browser ask its own "leave the page?" question instead.
void askBeforePageLeave(const JournalModel& model);

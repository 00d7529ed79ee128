/*
 * Mirrors whether the model holds unexported rows into a page flag at each change or export; the
 * captured reference is used only while the signalling model exists.
 */
#include "PageLeaveQuestion.h"

#include "JournalModel.h"

#include <QObject>

#include <emscripten.h>

// The page's beforeunload handler reads the flag; see packaging/web/index.html.
EM_JS(void, setLeaveQuestion, (int ask), { globalThis.journalHasUnsavedRows = !!ask; });

void askBeforePageLeave(const JournalModel& model) {
    const auto update = [&model] { setLeaveQuestion(model.hasUnexportedRows()); };
    QObject::connect(&model, &JournalModel::rowsChanged, update);
    QObject::connect(&model, &JournalModel::exported, update);
}

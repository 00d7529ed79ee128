#include "PageLeaveQuestion.h"

#include "JournalModel.h"

#include <QObject>

#include <emscripten.h>

namespace {

// The page's beforeunload handler reads the flag; see packaging/web/index.html.
void setQuestion(bool ask) {
    EM_ASM({ globalThis.journalHasUnsavedRows = !!$0; }, ask);
}

} // namespace

void askBeforePageLeave(const JournalModel& model) {
    const auto update = [&model] { setQuestion(model.hasUnexportedRows()); };
    QObject::connect(&model, &JournalModel::rowsChanged, update);
    QObject::connect(&model, &JournalModel::exported, update);
}

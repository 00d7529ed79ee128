#include "ReportTable.h"

#include <emscripten/val.h>

#include <string>

namespace reportTable {

namespace {

emscripten::val blobOf(const QString& text, const char* type) {
    emscripten::val parts = emscripten::val::array();
    parts.call<void>("push", emscripten::val(text.toStdString()));
    emscripten::val options = emscripten::val::object();
    options.set("type", type);
    return emscripten::val::global("Blob").new_(parts, options);
}

} // namespace

// Qt's clipboard writes each form as an item of its own, and browsers take one item per
// write: both forms go into one item here.
void copy(const QList<Table>& tables) {
    emscripten::val clipboard = emscripten::val::global("navigator")["clipboard"];
    // Browsers give the clipboard to secure pages only.
    if (clipboard.isUndefined())
        return;
    emscripten::val forms = emscripten::val::object();
    forms.set("text/plain", blobOf(plainText(tables), "text/plain"));
    forms.set("text/html", blobOf(html(tables), "text/html"));
    emscripten::val items = emscripten::val::array();
    items.call<void>("push", emscripten::val::global("ClipboardItem").new_(forms));
    clipboard.call<emscripten::val>("write", items);
}

} // namespace reportTable

#pragma once

class QTranslator;

// Loads Qt's Russian texts, embedded at build time, into `translator` and installs it, so
// that Qt's context menus, standard buttons and dialogs speak Russian like the rest of
// the window. Returns false, installing nothing, where the build went without them: Qt's
// English texts stay. The translator must outlive the windows.
bool installQtTranslation(QTranslator& translator);

/*
 * Loads Qt's own Russian texts into the caller's translator, which must stay alive while they are
 * shown.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

bool installQtTranslation(QTranslator& translator) {
    if (!translator.load(":/translations/qtbase_ru.qm"))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

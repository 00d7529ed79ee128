/*
 * Adds four font files from the program's resources to Qt's application fonts.
 */
#include "EmbeddedFaces.h"

#include <QFontDatabase>
#include <QString>

bool registerEmbeddedFaces() {
    bool all = true;
    // The call stands before `&& all`, so one failure does not skip the remaining faces.
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                             "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"})
        all = QFontDatabase::addApplicationFont(QString(":/fonts/") + file) >= 0 && all;
    return all;
}

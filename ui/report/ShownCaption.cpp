/*
 * Drops access-key marks while copying a caption.
 */
#include "ShownCaption.h"

QString shownCaption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment skips the mark, so "&&" keeps its second ampersand.
        if (caption[i] == '&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown.trimmed();
}

#include "FontSubstitutes.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes() {
    const QStringList sans{"Liberation Sans", "Arimo", "DejaVu Sans"};
    const QStringList serif{"Liberation Serif", "Tinos", "DejaVu Serif"};
    QFont::insertSubstitutions("MS Sans Serif", sans);
    QFont::insertSubstitutions("Arial", sans);
    QFont::insertSubstitutions("Times New Roman", serif);
    // The Greek captions are written as Unicode letters, so any serif face serves.
    QFont::insertSubstitutions("Symbol", serif);
}

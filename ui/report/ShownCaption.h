#pragma once

#include <QString>

// A caption as the user reads it: "&&" is an ampersand, a single "&" marks an access key
// and is not shown; blanks around it trimmed.
QString shownCaption(const QString& caption);

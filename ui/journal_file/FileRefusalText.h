#pragma once

#include "FileRefusal.h"

#include <QString>

// What is wrong with a file read back into the journal, as a message tells it: its line and
// the quantity of its column where the refusal names them, e.g. "строка 4, «T»: записано не
// число".
QString fileRefusalText(const FileRefusal& refusal);

// A count with its noun in the form Russian gives it: 1 строка, 2 строки, 5 строк.
QString countOf(qsizetype count, const char* one, const char* few, const char* many);

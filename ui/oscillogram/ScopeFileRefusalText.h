#pragma once

#include "ScopeFileReader.h"

#include <QString>

// What is wrong with a scope's file, as a message tells it, naming its line where the
// refusal does: e.g. "строка 12: записано не число".
QString scopeFileRefusalText(const ScopeFileRefusal& refusal);

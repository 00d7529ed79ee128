#pragma once

#include "NumberFormat.h"

class QLocale;

// The number conventions of a locale, for the computation's conversions.
NumberFormat numberFormatOf(const QLocale& locale);

#pragma once

#include "NumberFormat.h"
#include "Statistics.h"

#include <QString>

// P as the window offers it and a report writes it, with two decimals and the locale's
// separator: "0,90", "0,95", "0,99".
QString confidenceText(Confidence confidence, const NumberFormat& format);

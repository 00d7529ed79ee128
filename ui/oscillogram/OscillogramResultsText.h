#pragma once

#include "NumberFormat.h"
#include "OscillogramMeasurements.h"

#include <QString>
#include <QStringList>

// The measurements as the window shows them, a line each, with the figures written as the
// journal's statistics write them (four significant digits, the locale's decimal mark, the
// interval as a report gives it); `unit` is that of x ("дел.", "см", "м", the file's time
// unit, or empty).
QStringList oscillogramResultsLines(const OscillogramMeasurements& measurements,
                                    const QString& unit, const NumberFormat& format);

// Which k the calculation asks for when x is a time in `timeUnit` and the period is wanted
// in seconds: "k = 1" for seconds, "k = 0,001" for milliseconds; empty for a unit it does
// not know.
QString sweepForTimeUnit(const QString& timeUnit, const NumberFormat& format);

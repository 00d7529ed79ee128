#pragma once

#include "MeasurementFields.h"
#include "NumberFormat.h"

#include <span>
#include <string>
#include <vector>

// Reads a column of the journal of measurements: the texts of one quantity, one a row, in
// the journal's order. Each is read as parseNumber reads a field's text (an empty text too
// fails), so a text written under another locale's conventions, such as "1.234,5" with its
// group separator, fails rather than reading as another number. The first text that fails
// raises its ComputationError (NotANumber or Overflow) naming JournalCell{quantity, row},
// the row counted from 1.
std::vector<double> parseSeries(std::span<const std::string> texts, MeasurementField quantity,
                                const NumberFormat& format);

/*
 * Converts one column's texts to numbers in order; an exception from parseNumber ends the loop, so
 * no partial series is returned.
 */
#include "SeriesText.h"

#include "NumberText.h"

std::vector<double> parseSeries(std::span<const std::string> texts, MeasurementField quantity,
                                const NumberFormat& format) {
    std::vector<double> values;
    values.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        values.push_back(parseNumber(texts[i], format, JournalCell{quantity, i + 1}));
    return values;
}

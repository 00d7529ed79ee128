/*
 * Parses a changed text once and keeps its number or its failure.
 */
#include "NumberCache.h"

#include "NumberText.h"

void NumberCache::parse(std::string_view text, const NumberFormat& format) {
    // Stored before parsing, so failing texts are remembered too.
    text_ = text;
    failure_.reset();
    try {
        value_ = parseNumber(text, format);
    } catch (const ComputationError& error) {
        failure_ = error.kind();
    }
}

void NumberCache::fail(const FailureSubject& subject) const {
    throw ComputationError(*failure_, subject);
}

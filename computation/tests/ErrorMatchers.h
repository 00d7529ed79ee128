/*
 * Lets GoogleTest cases assert that an expression raises ComputationError of a given kind and,
 * with EXPECT_FAILS_AT, for a given subject. Each macro evaluates its statement once and records a
 * non-fatal failure if nothing is raised or a value differs, so the test carries on. Only
 * ComputationError is caught; an exception of another type leaves the macro. The expected subject
 * is converted to FailureSubject, so a bare alternative can be passed. GoogleTest calls PrintTo to
 * show the subjects when such a comparison fails.
 */
#pragma once

#include "ComputationError.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <variant>

// Asserts that a statement raises ComputationError of the given kind.
#define EXPECT_FAILS_WITH(statement, expectedKind)                                                 \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << #statement " raised nothing";                                         \
        } catch (const ComputationError& error) {                                                  \
            EXPECT_EQ(error.kind(), expectedKind) << #statement;                                   \
        }                                                                                          \
    } while (false)

// Asserts that a statement raises ComputationError of the given kind naming the subject.
#define EXPECT_FAILS_AT(statement, expectedKind, expectedSubject)                                  \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << #statement " raised nothing";                                         \
        } catch (const ComputationError& error) {                                                  \
            EXPECT_EQ(error.kind(), expectedKind) << #statement;                                   \
            EXPECT_EQ(error.subject(), FailureSubject(expectedSubject)) << #statement;             \
        }                                                                                          \
    } while (false)

// Readable subjects in the messages of failed expectations.
inline void PrintTo(const FailureSubject& subject, std::ostream* out) {
    // Indexed by the variant's index(), so the names must stand in the order of FailureSubject's
    // alternatives: index 4 prints "curve sample".
    static constexpr const char* kinds[] = {
        "nothing",      "measurement field", "parameter field", "calculation step",
        "curve sample", "journal cell",      "journal column"};
    // Stops the build when an alternative is added or removed without its name, which keeps the
    // lookup below within the array. It compares counts only, so reordering the alternatives means
    // reordering the names by hand.
    static_assert(std::size(kinds) == std::variant_size_v<FailureSubject>);
    *out << kinds[subject.index()];
    // At most one branch matches, since a variant holds one alternative at a time; the first kind
    // has no branch and prints its name alone. Enumerators appear as their integer values, so a
    // cell in row 3 reads "journal cell", the number of its quantity, then "in row 3".
    if (const auto* sample = std::get_if<CurveSample>(&subject))
        *out << " at t = " << sample->t;
    else if (const auto* field = std::get_if<MeasurementField>(&subject))
        *out << " " << static_cast<int>(*field);
    else if (const auto* parameter = std::get_if<ParameterField>(&subject))
        *out << " " << static_cast<int>(*parameter);
    else if (const auto* step = std::get_if<CalculationStep>(&subject))
        *out << " " << static_cast<int>(*step);
    else if (const auto* cell = std::get_if<JournalCell>(&subject))
        *out << " " << static_cast<int>(cell->quantity) << " in row " << cell->row;
    else if (const auto* column = std::get_if<JournalColumn>(&subject))
        *out << " " << static_cast<int>(column->quantity);
}

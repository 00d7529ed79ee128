#pragma once

#include "ComputationError.h"

#include <gtest/gtest.h>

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

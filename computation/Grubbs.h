#pragma once

#include "FailureSubject.h"
#include "Statistics.h"

#include <cstddef>
#include <optional>
#include <span>

// Grubbs' test for one gross error in a series, as lab manuals check a series before its
// statistics: the value farthest from the mean, on either side, is suspected when
//   G = |x − x̄| / s
// (s the sample standard deviation) exceeds the critical value at the confidence P.
//
// The two-sided test: which side a gross error falls on is not known beforehand, so the
// farthest value of either side is the one tested, at the significance 1 − P shared by both
// sides. That is also the variant the tables in lab manuals print for P = 0,95 and 0,99.
// It tests one value: after the student deletes a confirmed gross error, the test of the
// rest looks for the next one.

// The critical value for a series of n values, n ≥ 3, from Student's t with n − 2 degrees
// of freedom at the level (1 − P) / (2n):
//   G(P, n) = (n − 1) / √n · √(t² / (n − 2 + t²)).
// Fewer than three values raise InvalidArgument.
double grubbsCriticalValue(Confidence confidence, std::size_t count);

struct GrubbsSuspect {
    std::size_t index = 0;  // of the suspected value in the series, counted from 0
    double statistic = 0.0; // G of that value
    double criticalValue = 0.0;
};

// The suspected gross error of the series at the confidence P: none for fewer than three
// values, for values all equal, or when G does not exceed the critical value. Of values
// equally far from the mean the first is named. Values whose squares overflow are handled
// as seriesStatistics handles them. An infinite value raises Overflow and a NaN
// InvalidArgument, naming `subject`.
std::optional<GrubbsSuspect> grubbsSuspect(std::span<const double> values,
                                           Confidence confidence = Confidence::P95,
                                           FailureSubject subject = {});

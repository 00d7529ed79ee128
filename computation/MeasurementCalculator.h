#pragma once

#include "MeasurementFields.h"
#include "NumberFormat.h"

// Stands for 2 pi in the circular frequency, as the laboratory's formula writes it.
inline constexpr double twoPi = 6.283184;

// Computes, in this order and each written before the next starts: the period
// T = x k into tt, the decrement lambda = ln(a / at) into l, the damping coefficient
// beta = lambda / T into betta and the capacitance C = 1 / (L ((2 pi / T)^2 + beta^2))
// into c. The later steps read T and lambda back from the texts just written. A failure
// stops at its step: the results of the earlier steps stay written, the rest untouched.
// A text that is not a number names its field; a failing formula names its step.
void calculateMeasurements(MeasurementFields& fields, const NumberFormat& format);

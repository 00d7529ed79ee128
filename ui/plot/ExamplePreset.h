#pragma once

#include "NumberFormat.h"
#include "OscillationSampler.h"

#include <span>
#include <variant>

// A value of an example set: a number, written in the locale's format, or an integer,
// written as plain digits.
using PresetValue = std::variant<double, long long>;

// One item of the examples menu with the four parameters it writes.
struct ExamplePreset {
    const char* name;
    const char* caption;
    PresetValue q0;
    PresetValue b;
    PresetValue w;
    PresetValue f0;
};

// The examples in the order of the menu.
std::span<const ExamplePreset> examplePresets();

// The texts a preset writes into the parameter fields.
OscillationParameters presetTexts(const ExamplePreset& preset, const NumberFormat& format);

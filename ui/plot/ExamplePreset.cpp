/*
 * Turns a fixed table of examples into parameter texts, the type each value holds deciding how it
 * is written.
 */
#include "ExamplePreset.h"

#include "NumberText.h"

#include <array>

namespace {

// The LL suffix selects the integer alternative: 5LL goes through formatInteger, 1.5 through
// formatNumber.
constexpr std::array presets{
    ExamplePreset{"апериод", "&Апериодический процесс", 1.5, 5LL, 8LL, 10LL},
    ExamplePreset{"слабоезат", "&Слабое затухание", 1.5, 0.02, 10LL, 10LL},
    ExamplePreset{"нормальн", "&Нормальное затухание", 1.5, 0.6, 15LL, 10LL},
};

std::string textOf(const PresetValue& value, const NumberFormat& format) {
    if (const long long* integer = std::get_if<long long>(&value))
        return formatInteger(*integer);
    return formatNumber(std::get<double>(value), format);
}

} // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const ExamplePreset> examplePresets() {
    return presets;
}

OscillationParameters presetTexts(const ExamplePreset& preset, const NumberFormat& format) {
    return {textOf(preset.q0, format), textOf(preset.b, format), textOf(preset.w, format),
            textOf(preset.f0, format)};
}

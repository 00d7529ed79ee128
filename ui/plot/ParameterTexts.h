#pragma once

#include "OscillationSampler.h"
#include "ParameterFields.h"

#include <QString>

#include <array>

// The four parameter texts as a Plot reads them at every sample: each field's text is
// fetched every time and converted to UTF-8 only when it differs from the one before.
class ParameterTexts {
public:
    explicit ParameterTexts(ParameterFields fields);

    const OscillationParameters& read();

private:
    ParameterFields fields_;
    std::array<QString, 4> fetched_;
    OscillationParameters texts_;
};

#pragma once

#include "OscillationSampler.h"

class QLineEdit;

// The four text boxes of the plot parameters.
struct ParameterFields {
    QLineEdit* q0 = nullptr;
    QLineEdit* b = nullptr;
    QLineEdit* w = nullptr;
    QLineEdit* f0 = nullptr;

    void setTexts(const OscillationParameters& parameters);
};

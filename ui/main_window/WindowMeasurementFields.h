#pragma once

#include "MeasurementFields.h"

#include <array>

class QLineEdit;

// The calculation's fields as the window's text boxes, indexed by MeasurementField.
class WindowMeasurementFields : public MeasurementFields {
public:
    explicit WindowMeasurementFields(const std::array<QLineEdit*, 9>& boxes) : boxes_(boxes) {}

    std::string text(MeasurementField field) const override;
    void setText(MeasurementField field, const std::string& text) override;

private:
    std::array<QLineEdit*, 9> boxes_;
};

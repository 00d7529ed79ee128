#pragma once

#include <string>

// The nine fields of the calculation: five measured inputs and four results.
enum class MeasurementField { X, K, A, At, Ind, Tt, L, Betta, C };

// Read and write access to the texts of those fields; the window provides one, the
// tests another.
class MeasurementFields {
public:
    virtual ~MeasurementFields() = default;
    virtual std::string text(MeasurementField field) const = 0;
    virtual void setText(MeasurementField field, const std::string& text) = 0;
};

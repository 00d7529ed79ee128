#pragma once

#include "MeasurementFields.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

// The nine fields as plain texts, for a calculation that no window shows.
class MeasurementTexts : public MeasurementFields {
public:
    // In the order of MeasurementField.
    explicit MeasurementTexts(std::array<std::string, 9> texts) : texts_(std::move(texts)) {}

    std::string text(MeasurementField field) const override { return texts_[index(field)]; }
    void setText(MeasurementField field, const std::string& text) override {
        texts_[index(field)] = text;
    }

private:
    static std::size_t index(MeasurementField field) { return static_cast<std::size_t>(field); }

    std::array<std::string, 9> texts_;
};

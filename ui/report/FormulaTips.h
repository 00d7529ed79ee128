#pragma once

#include "FormulaTexts.h"
#include "MeasurementFields.h"
#include "NumberFormat.h"

#include <QList>

#include <array>

class QWidget;

// The formula behind each of the four results over its label and its field, and what
// each plot parameter does over its label and field: as the tooltip, as What's This
// (Shift+F1 on the focused field) and as the accessible description that a screen reader
// reads. Ctrl+F1 shows the tooltip of the focused control beside it.
//
// Calculate goes through it to the window's fields, so that it keeps the texts the
// calculator reads and writes: each result written shows its formula with the values put
// into it. A formula whose step the last Calculate did not reach shows no values.
class FormulaTips : public MeasurementFields {
public:
    // `client` holds the labels and text boxes; `fields` are its calculation fields.
    FormulaTips(QWidget& client, MeasurementFields& fields, NumberFormat format);

    // Begins a Calculate: every formula stands alone until its step writes its result.
    void startCalculation();

    std::string text(MeasurementField field) const override;
    void setText(MeasurementField field, const std::string& text) override;

private:
    void show(CalculationStep step);

    MeasurementFields& fields_;
    NumberFormat format_;
    // The label and the field of each result, by CalculationStep.
    std::array<QList<QWidget*>, 4> resultControls_;
    // Kept as the calculator reads, which it does through a const view of the fields.
    mutable formulaTexts::CalculationTexts texts_;
};

#include "FormulaTexts.h"

#include "MeasurementCalculator.h"
#include "NumberText.h"

#include <vector>

namespace formulaTexts {

namespace {

using F = MeasurementField;

constexpr QChar minusSign(0x2212);

// A quantity that enters a formula: the text of a field, or the constant for 2π.
struct Operand {
    const char* symbol;
    std::optional<F> field; // none: the constant, shown as its value in both forms
    bool afterOperator;     // a signed value there stands in parentheses
};

struct Formula {
    const char* quantity;
    F result;
    const char* pattern; // the operands as %1, %2, …
    std::vector<Operand> operands;
};

// As the calculator computes each step; C with its own constant for 2π.
Formula formulaOf(CalculationStep step) {
    switch (step) {
    case CalculationStep::Period:
        return {"T", F::Tt, "%1·%2", {{"x", F::X, false}, {"k", F::K, true}}};
    case CalculationStep::Decrement:
        return {"λ", F::L, "ln(%1 / %2)", {{"A(t)", F::A, false}, {"A(t+T)", F::At, true}}};
    case CalculationStep::Damping:
        return {"β", F::Betta, "%1 / %2", {{"λ", F::L, false}, {"T", F::Tt, true}}};
    case CalculationStep::Capacitance:
        return {"C",
                F::C,
                "1 / (%1·((%2 / %3)² + (%4 / %3)²))",
                {{"L", F::Ind, false},
                 {nullptr, std::nullopt, false},
                 {"T", F::Tt, true},
                 {"λ", F::L, false}}};
    }
    return formulaOf(CalculationStep::Period);
}

const std::optional<std::string>& textOf(const CalculationTexts& texts, F field) {
    return texts[static_cast<std::size_t>(field)];
}

// A number's text without the blanks around it, in the locale's decimal mark (a field
// also reads the other one) and with a true minus sign, in the sign and in the exponent.
QString shownNumber(const std::string& text, const NumberFormat& format, bool afterOperator) {
    const QString separator = QString::fromStdString(format.decimalSeparator);
    QString shown;
    for (const QChar c : QString::fromStdString(text).trimmed()) {
        if (c == ',' || c == '.')
            shown += separator;
        else if (c == '-')
            shown += minusSign;
        else
            shown += c;
    }
    if (afterOperator && (shown.startsWith('+') || shown.startsWith(minusSign)))
        return '(' + shown + ')';
    return shown;
}

// The result as written, rounded to three significant digits so that the line reads at a
// glance; the field beside it holds all fifteen. The text is the calculator's own, which
// it reads back itself in its later steps. Where rounding goes beyond the double range,
// the text stays as written.
QString shownResult(const std::string& written, const NumberFormat& format) {
    return shownNumber(formatSignificant(parseNumber(written, format), 3, format), format, false);
}

} // namespace

QString formula(CalculationStep step, const NumberFormat& format, const CalculationTexts& texts) {
    const Formula shape = formulaOf(step);
    const QString constant = shownNumber(formatNumber(twoPi, format), format, false);
    QString symbols = QString::fromUtf8(shape.pattern);
    QString values = symbols;
    const std::optional<std::string>& result = textOf(texts, shape.result);
    bool ran = result.has_value();
    for (const Operand& operand : shape.operands) {
        if (!operand.field) {
            symbols = symbols.arg(constant);
            values = values.arg(constant);
            continue;
        }
        symbols = symbols.arg(QString::fromUtf8(operand.symbol));
        const std::optional<std::string>& text = textOf(texts, *operand.field);
        ran = ran && text.has_value();
        values = values.arg(text ? shownNumber(*text, format, operand.afterOperator) : QString());
    }
    QString line = QString::fromUtf8(shape.quantity) + " = " + symbols;
    if (ran)
        line += " = " + values + " = " + shownResult(*result, format);
    return line;
}

QString parameterMeaning(ParameterField field) {
    const QString curve = "q(t) = q0·e^(−b·t)·cos(w·t + f0)\n";
    switch (field) {
    case ParameterField::Q0:
        return curve + "q0 — начальная амплитуда заряда: огибающая ±q0·e^(−b·t) начинается с "
                       "±q0;\nзаряд в момент t = 0 равен q(0) = q0·cos(f0).";
    case ParameterField::B:
        return curve + "b — коэффициент затухания: амплитуда q0·e^(−b·t) убывает в e раз за "
                       "время 1 / b;\nв контуре b = R / (2L), R — сопротивление, L — "
                       "индуктивность; при b = 0 колебания не затухают.";
    case ParameterField::W:
        return curve + "w — круговая частота затухающих колебаний, их период T = 2π / w;\n"
                       "w = √(ω0² − b²), где ω0 = 1 / √(L·C) — собственная частота контура.";
    case ParameterField::F0:
        return curve + "f0 — начальная фаза в радианах: фаза w·t + f0 в момент t = 0;\n"
                       "вместе с q0 задаёт начальный заряд q(0) = q0·cos(f0).";
    }
    return curve;
}

} // namespace formulaTexts

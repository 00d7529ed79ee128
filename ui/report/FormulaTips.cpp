/*
 * Stands between the calculator and the real fields: reads and writes pass through to fields_,
 * while texts_ keeps a copy of each text for building the formula lines. The constructor finds the
 * widgets and sets the parameter texts once; the result texts are renewed during each Calculate.
 * startCalculation must come before the calculator's first read, or texts of the previous run
 * would stay in the formulas.
 */
#include "FormulaTips.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolTip>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

using Step = CalculationStep;

// Each step with the object name of its text box. The step's value also indexes resultControls_,
// so the steps must lie within 0 to 3.
constexpr std::pair<Step, const char*> resultBoxes[] = {{Step::Period, "tt"},
                                                        {Step::Decrement, "l"},
                                                        {Step::Damping, "betta"},
                                                        {Step::Capacitance, "c"}};

constexpr std::pair<ParameterField, const char*> parameterBoxes[] = {{ParameterField::Q0, "q0"},
                                                                     {ParameterField::B, "b"},
                                                                     {ParameterField::W, "w"},
                                                                     {ParameterField::F0, "f0"}};

// A text box and the label that names it.
QList<QWidget*> boxAndLabel(const QWidget& client, const char* boxName) {
    // Labels are matched through their buddy, so only the box needs a known object name.
    auto* box = client.findChild<QLineEdit*>(QString::fromUtf8(boxName));
    QList<QWidget*> controls{box};
    for (QLabel* label : client.findChildren<QLabel*>())
        if (label->buddy() == box)
            controls << label;
    return controls;
}

void explain(const QList<QWidget*>& controls, const QString& text) {
    for (QWidget* control : controls) {
        control->setToolTip(text);
        control->setWhatsThis(text);
        control->setAccessibleDescription(text);
    }
}

// The step that writes a result field.
std::optional<Step> stepWriting(MeasurementField field) {
    switch (field) {
    case MeasurementField::Tt:
        return Step::Period;
    case MeasurementField::L:
        return Step::Decrement;
    case MeasurementField::Betta:
        return Step::Damping;
    case MeasurementField::C:
        return Step::Capacitance;
    // The other fields are no step's result, so writing one changes no formula.
    default:
        return std::nullopt;
    }
}

// The tooltip a pointer resting on the focused control would show, for the keyboard.
void showFocusedTip(const QWidget& client) {
    QWidget* focus = QApplication::focusWidget();
    // The focus may be nowhere or outside the client, and a focused control may have no tip.
    if (!focus || !client.isAncestorOf(focus) || focus->toolTip().isEmpty())
        return;
    QToolTip::showText(focus->mapToGlobal(focus->rect().center()), focus->toolTip(), focus);
}

} // namespace

FormulaTips::FormulaTips(QWidget& client, MeasurementFields& fields, NumberFormat format)
    : fields_(fields), format_(std::move(format)) {
    for (const auto& [step, box] : resultBoxes)
        resultControls_[static_cast<std::size_t>(step)] = boxAndLabel(client, box);
    for (const auto& [parameter, box] : parameterBoxes)
        explain(boxAndLabel(client, box), formulaTexts::parameterMeaning(parameter));
    // Needs resultControls_ filled above. With no texts kept yet, each result gets its bare
    // formula.
    startCalculation();

    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), &client);
    QObject::connect(key, &QShortcut::activated, &client, [&client] { showFocusedTip(client); });
}

void FormulaTips::startCalculation() {
    texts_ = {};
    for (const auto& [step, box] : resultBoxes)
        show(step);
}

std::string FormulaTips::text(MeasurementField field) const {
    std::string text = fields_.text(field);
    texts_[static_cast<std::size_t>(field)] = text;
    return text;
}

void FormulaTips::setText(MeasurementField field, const std::string& text) {
    fields_.setText(field, text);
    // Stored before show, because formula adds values only when the step's own result is present.
    // The inputs must have passed through text or setText by then: with x "2" and k "3" kept,
    // writing "6" gives "T = x·k = 2·3 = 6".
    texts_[static_cast<std::size_t>(field)] = text;
    if (const std::optional<Step> step = stepWriting(field))
        show(*step);
}

void FormulaTips::show(CalculationStep step) {
    explain(resultControls_[static_cast<std::size_t>(step)],
            formulaTexts::formula(step, format_, texts_));
}

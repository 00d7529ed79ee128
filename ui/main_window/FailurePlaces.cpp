#include "FailurePlaces.h"

#include "NumberText.h"
#include "OscillationSampler.h"
#include "ShownCaption.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using Kind = ComputationError::Kind;

struct Place {
    const char* box;
    const char* label;
};

Place placeOf(MeasurementField field) {
    switch (field) {
    case MeasurementField::X:
        return {"x", "Метка1"};
    case MeasurementField::K:
        return {"k", "Метка2"};
    case MeasurementField::A:
        return {"a", "Метка11"};
    case MeasurementField::At:
        return {"at", "Метка12"};
    case MeasurementField::Ind:
        return {"ind", "Метка17"};
    case MeasurementField::Tt:
        return {"tt", "Метка16"};
    case MeasurementField::L:
        return {"l", "Метка13"};
    case MeasurementField::Betta:
        return {"betta", "Метка15"};
    case MeasurementField::C:
        return {"c", "Метка14"};
    }
    return {"x", "Метка1"};
}

Place placeOf(ParameterField field) {
    switch (field) {
    case ParameterField::Q0:
        return {"q0", "Метка4"};
    case ParameterField::B:
        return {"b", "Метка5"};
    case ParameterField::W:
        return {"w", "Метка6"};
    case ParameterField::F0:
        return {"f0", "Метка7"};
    }
    return {"q0", "Метка4"};
}

// The label of the result field that a step writes: it names the quantity.
const char* quantityLabel(CalculationStep step) {
    switch (step) {
    case CalculationStep::Period:
        return "Метка16";
    case CalculationStep::Decrement:
        return "Метка13";
    case CalculationStep::Damping:
        return "Метка15";
    case CalculationStep::Capacitance:
        return "Метка14";
    }
    return "Метка16";
}

// After an arithmetic failure the focus goes to the one input that, with ordinary values
// in the others, makes that step fail in that way:
// - λ = ln(A(t) / A(t+T)): the divisor A(t+T), zero or so small that the quotient
//   overflows; but for the logarithm's invalid argument A(t), which is zero there (or of
//   the other sign);
// - C = 1 / (L ((2π / T)² + β²)): the inductance L, zero or beyond the range;
// - T = x k overflows, and β = λ / T divides by T = x k: the distance x, the first factor
//   (k may be the cause as well; the two are alike);
// - the curve: at its first sample the charge q0 (the decay e^(−b t) is still 1 there),
//   at a later sample the damping coefficient b, a negative one making the charge grow.
const char* boxToMend(CalculationStep step, Kind kind) {
    switch (step) {
    case CalculationStep::Decrement:
        return kind == Kind::InvalidArgument ? "a" : "at";
    case CalculationStep::Capacitance:
        return "ind";
    case CalculationStep::Period:
    case CalculationStep::Damping:
        return "x";
    }
    return "x";
}

const char* boxToMend(CurveSample sample) {
    return sample.t == grid::firstT ? "q0" : "b";
}

QString kindPhrase(Kind kind) {
    switch (kind) {
    case Kind::NotANumber:
        return "в поле записано не число";
    case Kind::DivisionByZero:
        return "деление на ноль";
    case Kind::Overflow:
        return "переполнение";
    case Kind::InvalidArgument:
        return "недопустимый аргумент функции";
    }
    return "ошибка";
}

// What a field holds when its text could not be read.
QString fieldPhrase(Kind kind) {
    return kind == Kind::Overflow ? "в поле записано число вне допустимого диапазона"
                                  : kindPhrase(kind);
}

// A label's caption as the window shows it, without the trailing colon or equals sign
// that leads to its field.
QString quantityName(const QString& caption) {
    QString shown = shownCaption(caption);
    while (shown.endsWith(':') || shown.endsWith('='))
        shown = shown.chopped(1).trimmed();
    return shown;
}

} // namespace

FailurePlaces::FailurePlaces(const QWidget& client, NumberFormat format)
    : client_(client), format_(std::move(format)) {}

QString FailurePlaces::message(const ComputationError& error) const {
    const Kind kind = error.kind();
    const FailureSubject& subject = error.subject();
    if (const auto* field = std::get_if<MeasurementField>(&subject))
        return QString("Ошибка вычисления: «%1»: %2.")
            .arg(labelText(placeOf(*field).label), fieldPhrase(kind));
    if (const auto* field = std::get_if<ParameterField>(&subject))
        return QString("Ошибка вычисления: «%1»: %2.")
            .arg(labelText(placeOf(*field).label), fieldPhrase(kind));
    if (const auto* step = std::get_if<CalculationStep>(&subject))
        return QString("Ошибка вычисления %1: %2.")
            .arg(labelText(quantityLabel(*step)), kindPhrase(kind));
    if (const auto* sample = std::get_if<CurveSample>(&subject))
        return QString("Ошибка вычисления кривой при t = %1: %2.")
            .arg(QString::fromStdString(formatNumber(sample->t, format_)), kindPhrase(kind));
    return QString("Ошибка вычисления: %1.").arg(kindPhrase(kind));
}

QLineEdit* FailurePlaces::fieldToMend(const ComputationError& error) const {
    const FailureSubject& subject = error.subject();
    if (const auto* field = std::get_if<MeasurementField>(&subject))
        return box(placeOf(*field).box);
    if (const auto* field = std::get_if<ParameterField>(&subject))
        return box(placeOf(*field).box);
    if (const auto* step = std::get_if<CalculationStep>(&subject))
        return box(boxToMend(*step, error.kind()));
    if (const auto* sample = std::get_if<CurveSample>(&subject))
        return box(boxToMend(*sample));
    return nullptr;
}

QString FailurePlaces::labelText(const char* labelName) const {
    const auto* label = client_.findChild<QLabel*>(QString::fromUtf8(labelName));
    return label ? quantityName(label->text()) : QString();
}

QLineEdit* FailurePlaces::box(const char* name) const {
    return client_.findChild<QLineEdit*>(QString::fromUtf8(name));
}

/*
 * Turns the kind of a ComputationError into Russian text and shows it, or the refusal of a new
 * plot, in a modal box titled like its window.
 */
#include "CommandEntry.h"

#include <QMessageBox>
#include <QWidget>

QString failureMessage(ComputationError::Kind kind) {
    switch (kind) {
    case ComputationError::Kind::NotANumber:
        return "Ошибка вычисления: в поле записано не число.";
    case ComputationError::Kind::DivisionByZero:
        return "Ошибка вычисления: деление на ноль.";
    case ComputationError::Kind::Overflow:
        return "Ошибка вычисления: переполнение.";
    case ComputationError::Kind::InvalidArgument:
        return "Ошибка вычисления: недопустимый аргумент функции.";
    }
    // Reached only by a value outside the cases above; without a default label, a compiler can
    // warn about a kind left out.
    return "Ошибка вычисления.";
}

// The window must not be null, since its title is read here.
void reportFailure(QWidget* window, const ComputationError& error) {
    QMessageBox::critical(window, window->windowTitle(), failureMessage(error.kind()));
}

void reportRefusedPlot(QWidget* window) {
    QMessageBox::warning(window, window->windowTitle(),
                         "Новый график не начат: уже строится слишком много графиков, "
                         "один внутри другого. Дождитесь окончания построения.");
}

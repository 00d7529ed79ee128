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
    return "Ошибка вычисления.";
}

void reportFailure(QWidget* window, const ComputationError& error) {
    QMessageBox::critical(window, window->windowTitle(), failureMessage(error.kind()));
}

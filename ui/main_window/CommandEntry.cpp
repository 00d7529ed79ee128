/*
 * Reports a failed or refused command in a modal box; only a failure with a field to mend then
 * moves the focus.
 */
#include "CommandEntry.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

void reportFailure(QWidget* window, const FailurePlaces& places, const ComputationError& error) {
    QMessageBox::critical(window, window->windowTitle(), places.message(error));
    // So that the student can type the correction at once.
    if (QLineEdit* box = places.fieldToMend(error)) {
        window->activateWindow();
        // Comes after the box has closed, which would otherwise hold the focus. A null field
        // leaves the focus alone.
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void reportRefusedPlot(QWidget* window) {
    QMessageBox::warning(window, window->windowTitle(),
                         "Новый график не начат: уже строится слишком много графиков, "
                         "один внутри другого. Дождитесь окончания построения.");
}

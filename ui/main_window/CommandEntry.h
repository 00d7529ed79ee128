#pragma once

#include "ComputationError.h"
#include "FailurePlaces.h"

class QWidget;

// Shows the failure in a modal message box over the window, naming what failed; once the
// box is closed the field to mend has the focus, its text selected.
void reportFailure(QWidget* window, const FailurePlaces& places, const ComputationError& error);

// Shows that a Plot or an example was not started because too many plots are running.
void reportRefusedPlot(QWidget* window);

// Where a user's event enters a command: the one place that catches ComputationError.
// No exception may pass through Qt's event loop; after the report the program goes on
// with the texts and points as the command left them.
template <typename Command>
void runCommand(QWidget* window, const FailurePlaces& places, Command&& command) {
    try {
        command();
    } catch (const ComputationError& error) {
        reportFailure(window, places, error);
    }
}

#pragma once

#include "ComputationError.h"

#include <QString>

class QWidget;

// The user's message for a failed computation, naming its kind.
QString failureMessage(ComputationError::Kind kind);

// Shows the failure in a modal message box over the window.
void reportFailure(QWidget* window, const ComputationError& error);

// Shows that a Plot or an example was not started because too many plots are running.
void reportRefusedPlot(QWidget* window);

// Where a user's event enters a command: the one place that catches ComputationError.
// No exception may pass through Qt's event loop; after the report the program goes on
// with the texts and points as the command left them.
template <typename Command> void runCommand(QWidget* window, Command&& command) {
    try {
        command();
    } catch (const ComputationError& error) {
        reportFailure(window, error);
    }
}

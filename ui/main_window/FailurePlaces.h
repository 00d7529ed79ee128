#pragma once

#include "ComputationError.h"
#include "NumberFormat.h"

#include <QString>

class QLineEdit;
class QWidget;

// Where a failed computation lies in the main window: the message that names the field
// or the quantity by its label as the window shows it, and the input field to mend.
class FailurePlaces {
public:
    // `client` holds the window's labels and text boxes; `format` writes the t of a sample.
    FailurePlaces(const QWidget& client, NumberFormat format);

    QString message(const ComputationError& error) const;
    // The input field the student most likely has to correct; nullptr when the failure
    // names nothing.
    QLineEdit* fieldToMend(const ComputationError& error) const;

private:
    QString labelText(const char* labelName) const;
    QLineEdit* box(const char* name) const;

    const QWidget& client_;
    NumberFormat format_;
};

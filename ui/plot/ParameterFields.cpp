/*
 * Writes the four UTF-8 texts into their boxes; the pointers start null and must be set first.
 */
#include "ParameterFields.h"

#include <QLineEdit>

void ParameterFields::setTexts(const OscillationParameters& parameters) {
    q0->setText(QString::fromStdString(parameters.q0));
    b->setText(QString::fromStdString(parameters.b));
    w->setText(QString::fromStdString(parameters.w));
    f0->setText(QString::fromStdString(parameters.f0));
}

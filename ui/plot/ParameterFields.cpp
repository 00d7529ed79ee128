#include "ParameterFields.h"

#include <QLineEdit>

OscillationParameters ParameterFields::texts() const {
    return {q0->text().toStdString(), b->text().toStdString(), w->text().toStdString(),
            f0->text().toStdString()};
}

void ParameterFields::setTexts(const OscillationParameters& parameters) {
    q0->setText(QString::fromStdString(parameters.q0));
    b->setText(QString::fromStdString(parameters.b));
    w->setText(QString::fromStdString(parameters.w));
    f0->setText(QString::fromStdString(parameters.f0));
}

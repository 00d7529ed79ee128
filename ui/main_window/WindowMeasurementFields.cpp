#include "WindowMeasurementFields.h"

#include <QLineEdit>

std::string WindowMeasurementFields::text(MeasurementField field) const {
    return boxes_[static_cast<std::size_t>(field)]->text().toStdString();
}

void WindowMeasurementFields::setText(MeasurementField field, const std::string& text) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(field)];
    box->setText(QString::fromStdString(text));
    // A result is often longer than its box: show its sign and leading digits, not its tail.
    box->setCursorPosition(0);
}

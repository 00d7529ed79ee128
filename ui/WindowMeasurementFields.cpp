/*
 * Reads and writes the measurement boxes as UTF-8 text; a field's enum value is its index in
 * boxes_.
 */
#include "WindowMeasurementFields.h"

#include <QLineEdit>

std::string WindowMeasurementFields::text(MeasurementField field) const {
    return boxes_[static_cast<std::size_t>(field)]->text().toStdString();
}

void WindowMeasurementFields::setText(MeasurementField field, const std::string& text) {
    boxes_[static_cast<std::size_t>(field)]->setText(QString::fromStdString(text));
}

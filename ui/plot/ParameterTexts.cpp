/*
 * Compares each field's text with the copy fetched last and refreshes its UTF-8 text on a
 * difference.
 */
#include "ParameterTexts.h"

#include <QLineEdit>

namespace {

// Both copies start empty, so a field that is still empty needs no conversion.
void follow(const QLineEdit& field, QString& fetched, std::string& text) {
    QString now = field.text();
    if (now != fetched) {
        text = now.toStdString();
        fetched = std::move(now);
    }
}

} // namespace

ParameterTexts::ParameterTexts(ParameterFields fields) : fields_(fields) {}

const OscillationParameters& ParameterTexts::read() {
    follow(*fields_.q0, fetched_[0], texts_.q0);
    follow(*fields_.b, fetched_[1], texts_.b);
    follow(*fields_.w, fetched_[2], texts_.w);
    follow(*fields_.f0, fetched_[3], texts_.f0);
    return texts_;
}

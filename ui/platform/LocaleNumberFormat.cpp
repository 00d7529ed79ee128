/*
 * Takes only the decimal point from the locale, as UTF-8.
 */
#include "LocaleNumberFormat.h"

#include <QLocale>

NumberFormat numberFormatOf(const QLocale& locale) {
    return NumberFormat{locale.decimalPoint().toStdString()};
}

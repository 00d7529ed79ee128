/*
 * Writes a confidence level with the locale's separator: with "," P99 gives "0,99". A value that
 * matches no case reads as P95.
 */
#include "ConfidenceText.h"

QString confidenceText(Confidence confidence, const NumberFormat& format) {
    const QString separator = QString::fromStdString(format.decimalSeparator);
    switch (confidence) {
    case Confidence::P90:
        return "0" + separator + "90";
    case Confidence::P95:
        return "0" + separator + "95";
    case Confidence::P99:
        return "0" + separator + "99";
    }
    return "0" + separator + "95";
}

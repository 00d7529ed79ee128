#include "LayoutFaces.h"

#include <QFontDatabase>

#include <array>

namespace {

struct FaceRow {
    const char* named;
    // Windows' own face first, then its metric twins, then a face of the same kind that
    // most Linux machines have.
    std::array<const char*, 4> drawn;
};

constexpr FaceRow sans(const char* named) {
    return {named, {"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"}};
}

constexpr FaceRow serif(const char* named) {
    return {named, {"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif"}};
}

constexpr std::array faceTable{
    sans("MS Sans Serif"),
    sans("Arial"),
    serif("Times New Roman"),
    serif("Symbol"),
};

} // namespace

QString drawnFamily(const QString& named) {
    for (const FaceRow& row : faceTable) {
        if (named.compare(QLatin1String(row.named), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* face : row.drawn)
            if (QFontDatabase::hasFamily(QString::fromLatin1(face)))
                return QString::fromLatin1(face);
        // None there: Qt's own fallback chooses.
        return QString::fromLatin1(row.drawn.front());
    }
    return named;
}

QFont layoutFont(const QString& named) {
    return QFont(drawnFamily(named));
}

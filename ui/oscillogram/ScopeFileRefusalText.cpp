/*
 * Picks one Russian phrase by the refusal's kind, with no file name or closing full stop, so a
 * message can embed it.
 */
#include "ScopeFileRefusalText.h"

#include "FileRefusalText.h"

QString scopeFileRefusalText(const ScopeFileRefusal& refusal) {
    using Kind = ScopeFileRefusal::Kind;
    const QString line = QString("строка %1").arg(refusal.line);
    switch (refusal.kind) {
    // Whole-file refusals name no line; the limit is divided as integers, so a fraction of a
    // megabyte is dropped.
    case Kind::TooLarge:
        return QString("файл больше %1 МБ, таких файлов осциллограф не записывает")
            .arg(maxScopeFileBytes / (1024 * 1024));
    case Kind::NotText:
        return line + ": не текст в кодировке UTF-8";
    case Kind::NoSamples:
        return QString("в первых %1 строках нет ни одной строки чисел: времени и значений")
            .arg(maxScopeHeaderLines + 1);
    case Kind::WrongCellCount:
        return QString("%1: %2, а в первой строке чисел их другое число")
            .arg(line, countOf(static_cast<qsizetype>(refusal.cells), "ячейка", "ячейки", "ячеек"));
    case Kind::NotANumber:
        return line + ": записано не число";
    case Kind::OutOfRange:
        return line + ": число вне допустимого диапазона";
    case Kind::TimeNotIncreasing:
        return line + ": время не больше, чем в строке перед ней";
    }
    // A kind without its own case ends here, giving the line alone.
    return line;
}

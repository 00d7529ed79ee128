/*
 * Turns a refusal into one Russian phrase without a closing full stop, so that the caller can set
 * it inside its own sentence. The line and cell prefixes are built first, then the kind of refusal
 * picks the wording around them. The plural helper is shared with the question asked on opening.
 */
#include "FileRefusalText.h"

#include "JournalColumns.h"
#include "JournalCsvReader.h"

QString countOf(qsizetype count, const char* one, const char* few, const char* many) {
    const qsizetype lastTwo = count % 100;
    const qsizetype last = count % 10;
    // The last two digits are tested first because 11 to 14 take the many form whatever their last
    // digit: 11 gives "11 строк" although it ends in 1, while 21 gives "21 строка" and 22 "22
    // строки".
    const char* noun = (lastTwo >= 11 && lastTwo <= 14) ? many
                       : last == 1                      ? one
                       : (last >= 2 && last <= 4)       ? few
                                                        : many;
    return QString("%1 %2").arg(count).arg(QString::fromUtf8(noun));
}

namespace {

QString symbolOf(MeasurementField quantity) {
    const std::string_view symbol = journalSymbol(quantity);
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

} // namespace

QString fileRefusalText(const FileRefusal& refusal) {
    using Kind = FileRefusal::Kind;
    const QString line = QString("строка %1").arg(refusal.line);
    // Without a quantity this falls back to the line alone, so the kinds that use it read well
    // either way and the optional is dereferenced only when set.
    const QString cell = refusal.quantity ? QString("%1, «%2»").arg(line, symbolOf(*refusal.quantity))
                                          : line;
    switch (refusal.kind) {
    case Kind::TooLarge:
        return QString("файл больше %1 МБ, таких журналов не бывает")
            .arg(maxJournalFileBytes / (1024 * 1024));
    case Kind::NotText:
        return line + ": не текст в кодировке UTF-8";
    case Kind::NotAJournal:
        return line + ": нет заголовка журнала измерений";
    case Kind::UnclosedQuote:
        return line + ": кавычка не закрыта";
    case Kind::StrayQuote:
        return line + ": после закрывающей кавычки нет разделителя";
    case Kind::WrongCellCount:
        return QString("%1: %2 вместо 10")
            .arg(line, countOf(static_cast<qsizetype>(refusal.cells), "ячейка", "ячейки", "ячеек"));
    case Kind::BadRowNumber:
        return line + ": номер строки не целое число";
    case Kind::NotANumber:
        return cell + ": записано не число";
    case Kind::OutOfRange:
        return cell + ": число вне допустимого диапазона";
    case Kind::UnexpectedText:
        return line + ": после строк журнала записана не его статистика";
    // Kinds that concern the file as a whole leave the line number out.
    case Kind::NoRows:
        return "в файле нет ни одной строки измерений";
    case Kind::FutureVersion:
        return "файл записан более новой версией программы";
    case Kind::Truncated:
        return QString("файл обрывается на строке %1").arg(refusal.line);
    case Kind::Malformed:
        return line + " записана не так, как её пишет программа";
    }
    // Reached only by a value outside the cases above, each of which returns; with no default, a
    // compiler can warn of a kind left unhandled.
    return line;
}

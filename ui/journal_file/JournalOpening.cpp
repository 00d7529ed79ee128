/*
 * Takes a file from its raw bytes to rows ready to be placed in the journal. A read failure is
 * reported first, then a refusal by the parser, and only rows that parsed lead to the question of
 * where they go. The journal itself is not touched here: the caller gets the rows and a flag and
 * applies them.
 */
#include "JournalOpening.h"

#include "FileRefusalText.h"
#include "JournalCsvReader.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace journalOpening {

namespace {

enum class Placing { After, Instead, Not };

Placing askPlacing(QWidget* parent, qsizetype currentRows, const OpenedFile& file,
                   qsizetype count) {
    // The name and the count go in through one arg call, so a file name that contains "%3" is not
    // itself filled in.
    QMessageBox box(QMessageBox::Question, parent->windowTitle(),
                    QString("В журнале уже есть строки (%1). Строки из файла «%2» (%3):")
                        .arg(currentRows)
                        .arg(file.name, countOf(count, "строка", "строки", "строк")),
                    QMessageBox::NoButton, parent);
    box.setObjectName("вопросОбОткрытии");
    QPushButton* after = box.addButton("Добавить к текущим строкам", QMessageBox::AcceptRole);
    QPushButton* instead = box.addButton("Заменить текущие строки", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    box.setDefaultButton(after);
    // Esc or closing the box counts as cancelling, so current rows are replaced only by an
    // explicit click.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == after)
        return Placing::After;
    return box.clickedButton() == instead ? Placing::Instead : Placing::Not;
}

} // namespace

std::optional<OpenedRows> read(QWidget* parent, qsizetype currentRows, const NumberFormat& format,
                               const OpenedFile& file) {
    // Tested before parsing, since a read that failed midway may have left part of the bytes.
    if (file.failure) {
        QMessageBox::critical(
            parent, parent->windowTitle(),
            QString("Журнал не открыт из файла «%1»: %2.").arg(file.name, *file.failure));
        return std::nullopt;
    }
    JournalCsvReading reading = readJournalCsv(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())),
        format);
    if (reading.refusal) {
        QMessageBox::critical(parent, parent->windowTitle(),
                              QString("Файл «%1» не открыт как журнал: %2. Журнал не изменён.")
                                  .arg(file.name, fileRefusalText(*reading.refusal)));
        return std::nullopt;
    }
    // Counted before the rows are moved out below.
    const auto count = static_cast<qsizetype>(reading.rows.size());
    // An empty journal has nothing to lose, so no question is asked and the rows count as a
    // replacement.
    const Placing placing =
        currentRows == 0 ? Placing::Instead : askPlacing(parent, currentRows, file, count);
    if (placing == Placing::Not)
        return std::nullopt;
    return OpenedRows{std::move(reading.rows), placing == Placing::Instead};
}

} // namespace journalOpening

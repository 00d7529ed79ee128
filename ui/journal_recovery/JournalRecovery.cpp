/*
 * Carries the journal's rows from one run to the next through a RecoveryStore. Signals of the
 * model drive the keeping: an insertion may renew the time of the last row, and a change writes
 * all rows with that time as one text. offer() goes the other way: it reads the texts of ended
 * runs and adds the accepted rows to the model, whose signals bring them into this run's own text.
 */
#include "JournalRecovery.h"

#include "FileRefusalText.h"
#include "Journal.h"
#include "JournalModel.h"
#include "RecoveryStore.h"
#include "RecoveryText.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

JournalRecovery::JournalRecovery(Journal& journal, RecoveryStore& store)
    : journal_(journal), model_(journal.model()), store_(store) {
    // keep() writes the time noteRows() recorded, so a new row's time reaches the text only if
    // rowsInserted comes before rowsChanged.
    connect(&model_, &JournalModel::rowsChanged, this, &JournalRecovery::keep);
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) { noteRows(last); });
}

JournalRecovery::~JournalRecovery() {
    // A crashed process does not get here, which is how its text stays for offer() to find.
    store_.discard();
}

void JournalRecovery::noteRows(int last) {
    // Only rows at the end renew the time: with three rows, last = 2 gives 3 == 3, while last = 1
    // leaves the time as it was.
    if (last + 1 == model_.rowCount())
        lastRowTime_ = restoring_.value_or(QDateTime::currentSecsSinceEpoch());
}

void JournalRecovery::keep() {
    RecoveredJournal journal{{}, lastRowTime_};
    for (const JournalRow& row : model_.rows())
        journal.rows.push_back(row.utf8());
    const std::string text = recoveryText(journal);
    const auto reason = store_.save(QByteArray::fromStdString(text));
    const QString failure =
        reason ? QString("Журнал не сохраняется на случай сбоя программы: %1.").arg(*reason)
               : QString();
    // A reason repeated at the next change is not shown again; once saving works, the empty text
    // is passed on.
    if (failure != failure_) {
        failure_ = failure;
        journal_.showKeepingFailure(failure_);
    }
}

void JournalRecovery::offer(QWidget* parent) {
    bool restored = false;
    for (const RecoveryStore::Left& left : store_.leftBehind()) {
        const RecoveryReading reading = readRecoveryText(
            std::string_view(left.text.constData(), static_cast<std::size_t>(left.text.size())));
        if (reading.refusal) {
            // Set aside before the message, which names the new place.
            const QString aside = store_.setAside(left.key);
            QMessageBox box(QMessageBox::Warning, parent->windowTitle(),
                            QString("Журнал измерений предыдущего запуска не восстановлен: %1. "
                                    "Файл «%2» оставлен как «%3»; журнал начат пустым.")
                                .arg(fileRefusalText(*reading.refusal), left.place, aside),
                            QMessageBox::Ok, parent);
            box.setObjectName("вопросОВосстановлении");
            box.exec();
            continue;
        }
        const auto& rows = reading.journal.rows;
        // A journal cleared before the end holds nothing to offer.
        if (rows.empty()) {
            store_.remove(left.key);
            continue;
        }
        const QString when =
            QLocale(QLocale::Russian)
                .toString(QDateTime::fromSecsSinceEpoch(reading.journal.lastRowTime),
                          "dd.MM.yyyy hh:mm");
        QMessageBox box(
            QMessageBox::Question, parent->windowTitle(),
            QString("Восстановить журнал измерений предыдущего запуска (%1, %2)?")
                .arg(countOf(static_cast<qsizetype>(rows.size()), "строка", "строки", "строк"),
                     when),
            QMessageBox::NoButton, parent);
        box.setObjectName("вопросОВосстановлении");
        QPushButton* restore = box.addButton("Восстановить", QMessageBox::AcceptRole);
        QPushButton* drop = box.addButton("Не восстанавливать", QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        box.exec();
        // Only the two buttons decide; a box ended in another way leaves the text in the store.
        if (box.clickedButton() == restore) {
            QList<JournalRow> back;
            for (const JournalTexts& texts : rows)
                back << JournalRow::of(texts);
            // While this is set, noteRows() takes the old run's time for the added rows instead of
            // the present one.
            restoring_ = reading.journal.lastRowTime;
            model_.add(back, false);
            restoring_.reset();
            // Removed only once this run keeps the rows.
            if (failure_.isEmpty())
                store_.remove(left.key);
            restored = true;
        } else if (box.clickedButton() == drop) {
            store_.remove(left.key);
        }
    }
    if (restored)
        journal_.show();
}

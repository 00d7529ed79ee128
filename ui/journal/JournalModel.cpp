/*
 * Keeps the journal's rows as a flat table model, with a stack of steps that undo() takes back
 * from the newest. remove() and add() push one Step each, holding the deleted rows with their
 * positions and the range added; append() pushes none, so undo() does not take back an appended
 * row. Every change of rows stands between the begin and end calls that views rely on, and
 * changed() follows once it is complete.
 */
#include "JournalModel.h"

#include "JournalQuantities.h"

#include <algorithm>
#include <numeric>

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(journalQuantities::columns.size());
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const MeasurementField quantity = journalQuantities::columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return rows_[index.row()].text(quantity);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Numbers follow the position, from 1, so the rows below a deleted one are renumbered.
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    return journalQuantities::symbol(journalQuantities::columns[section]);
}

void JournalModel::append(const JournalRow& row) {
    const int position = static_cast<int>(rows_.size());
    beginInsertRows({}, position, position);
    rows_.append(row);
    endInsertRows();
    changed();
}

// The positions may come unsorted, repeated or out of range: of five rows, {3, 1, 3, 9} becomes
// {1, 3}, the form removeRuns() needs. If none is left, no step is pushed and nothing is
// signalled.
void JournalModel::remove(QList<int> positions) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    positions.removeIf([this](int position) { return position < 0 || position >= rows_.size(); });
    if (positions.isEmpty())
        return;

    Step step;
    for (int position : positions)
        step.deleted.append({position, rows_[position]});
    removeRuns(positions);
    steps_.append(step);
    changed();
}

void JournalModel::clear() {
    QList<int> all(rows_.size());
    std::iota(all.begin(), all.end(), 0);
    remove(all);
}

void JournalModel::add(const QList<JournalRow>& rows, bool replacing) {
    Step step;
    if (replacing && !rows_.isEmpty()) {
        QList<int> all(rows_.size());
        std::iota(all.begin(), all.end(), 0);
        for (int position : all)
            step.deleted.append({position, rows_[position]});
        removeRuns(all);
    }
    // Taken after the deletion, so a replacement starts at 0.
    step.addedAt = static_cast<int>(rows_.size());
    step.added = static_cast<int>(rows.size());
    if (!rows.isEmpty()) {
        beginInsertRows({}, step.addedAt, step.addedAt + step.added - 1);
        rows_.append(rows);
        endInsertRows();
    }
    // Pushed even when `rows` is empty, so each add() answers to one undo().
    steps_.append(step);
    changed();
}

void JournalModel::undo() {
    if (steps_.isEmpty())
        return;
    const Step step = steps_.takeLast();
    // The later steps are undone already, so the rows added are where they went; rows of
    // later Calculates follow them.
    if (step.added > 0) {
        beginRemoveRows({}, step.addedAt, step.addedAt + step.added - 1);
        rows_.remove(step.addedAt, step.added);
        endRemoveRows();
    }
    // In rising position each row goes back before the rows that followed it; rows added
    // after the deletion stay at the end.
    for (const auto& [position, row] : step.deleted) {
        // With B and D deleted from A B C D E, B returns at 1 and D then at 3, each to its old
        // place.
        const int at = std::min(position, static_cast<int>(rows_.size()));
        beginInsertRows({}, at, at);
        rows_.insert(at, row);
        endInsertRows();
    }
    changed();
}

// Deletes the rows at these positions, rising and without repeats, from the end in runs of
// neighbouring rows, so that each position still holds its row.
void JournalModel::removeRuns(const QList<int>& positions) {
    // For {1, 2, 4} row 4 goes first, then rows 1 and 2 as one run.
    for (auto last = positions.size() - 1; last >= 0;) {
        auto first = last;
        while (first > 0 && positions[first - 1] == positions[first] - 1)
            --first;
        beginRemoveRows({}, positions[first], positions[last]);
        rows_.remove(positions[first], positions[last] - positions[first] + 1);
        endRemoveRows();
        last = first - 1;
    }
}

// The flag is set before the signal, so a slot already sees the rows as unexported; an undo counts
// as a change as well.
void JournalModel::changed() {
    changedSinceExport_ = true;
    emit rowsChanged();
}

#pragma once

#include "JournalRow.h"

#include <QAbstractTableModel>
#include <QList>

#include <utility>

// The rows of the journal of measurements, one a successful Calculate, numbered from 1 in
// their order. Rows are deleted, several at once, and rows read from a file added or put in
// place of the others; each deletion and each addition is a step that undo takes back, the
// latest first: a deletion's rows come back where they were. The model also knows whether its
// rows changed since they were last copied or saved.
class JournalModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<JournalRow>& rows() const { return rows_; }

    void append(const JournalRow& row);
    // Deletes the rows at these positions (counted from 0, in any order, repeats ignored)
    // as one deletion for undo.
    void remove(QList<int> positions);
    // Deletes every row, as one deletion for undo.
    void clear();
    // Adds the rows after the others, or in their place, as one step for undo.
    void add(const QList<JournalRow>& rows, bool replacing);
    bool canUndo() const { return !steps_.isEmpty(); }
    // Takes back the latest step not yet undone: brings back the rows it deleted and
    // deletes those it added.
    void undo();

    // Whether the journal holds rows that were neither copied nor saved since it last
    // changed.
    bool hasUnexportedRows() const { return changedSinceExport_ && !rows_.isEmpty(); }
    // The rows as they are now have been copied or saved.
    void markExported() {
        changedSinceExport_ = false;
        emit exported();
    }

signals:
    // After every change of the rows; also when undo becomes possible or impossible.
    void rowsChanged();
    // After markExported.
    void exported();

private:
    void changed();
    void removeRuns(const QList<int>& positions);

    // The rows one step deleted with their positions before it, in rising position, and
    // where the rows it added begin and how many they are.
    struct Step {
        QList<std::pair<int, JournalRow>> deleted;
        int addedAt = 0;
        int added = 0;
    };

    QList<JournalRow> rows_;
    QList<Step> steps_;
    bool changedSinceExport_ = false;
};

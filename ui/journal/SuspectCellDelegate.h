#pragma once

#include <QList>
#include <QPoint>
#include <QStyledItemDelegate>

// Draws the cells of suspected gross errors in the journal's rows on a background of their
// own, so that the student finds the row the statistics name. The model keeps the texts
// alone; which cells are suspected follows the statistics of the moment.
class SuspectCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The cells as (column, row) of the model.
    void setCells(const QList<QPoint>& cells) { cells_ = cells; }
    bool isSuspect(const QModelIndex& index) const;

    // Pale red under black text, readable in a light scheme and a dark one alike.
    static QColor background() { return {255, 200, 190}; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QList<QPoint> cells_;
};

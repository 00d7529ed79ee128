/*
 * Gives suspected cells their own look: the base class fills the option first, then the background
 * and text colour are replaced, an order that keeps the replacement from being overwritten.
 */
#include "SuspectCellDelegate.h"

#include <QPalette>

bool SuspectCellDelegate::isSuspect(const QModelIndex& index) const {
    return index.isValid() && cells_.contains(QPoint(index.column(), index.row()));
}

void SuspectCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!isSuspect(index))
        return;
    option->backgroundBrush = background();
    option->palette.setColor(QPalette::Text, Qt::black);
}

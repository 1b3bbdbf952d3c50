#pragma once

// Group lists with a check box per row and the group's colour as the card's
// left band (Qt::UserRole). It takes every event that reaches it, so a click
// toggles membership without moving the current row.

#include "style/abstract_vesko_item_delegate.h"

#include <QIcon>

class GroupMembershipItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit GroupMembershipItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The check-box icons again from the current style (after a style change).
    void reloadIcons();

    QIcon uncheckedIcon;
    QIcon checkedIcon;
    QIcon partialIcon;
};

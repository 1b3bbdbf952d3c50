#pragma once

// Universe rows, which may sit inside titled groups: a row of a titled group
// (State_Sibling) is indented by 10 pixels with a bar in the neutral card
// colour to its left; a single untitled group is drawn flat.

#include "style/abstract_vesko_item_delegate.h"

class GroupedUniverseItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit GroupedUniverseItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

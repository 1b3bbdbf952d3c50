#pragma once

// The card of one controller account in the user database: the user's name,
// and below it the account's permissions as text.

#include "style/abstract_vesko_item_delegate.h"

class NodeUserItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit NodeUserItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

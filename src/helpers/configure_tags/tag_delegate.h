#pragma once

// The cards of the tag list: the tag's number and name, and its description
// (role 257 of the tag proxy model), when it has one, in a right-hand column.

#include "style/abstract_vesko_item_delegate.h"

class TagDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit TagDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

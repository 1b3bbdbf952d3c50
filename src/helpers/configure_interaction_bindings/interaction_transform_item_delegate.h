#pragma once

// The rows of the transform choice list: each kind as a card with its name,
// its description under it and a chevron.

#include "style/abstract_vesko_item_delegate.h"

class InteractionTransformItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit InteractionTransformItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

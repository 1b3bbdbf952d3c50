#pragma once

// The library rows on the select-a-type page: rows naming a fixture mode,
// the ones that can be chosen, carry the forward chevron.

#include "style/abstract_vesko_item_delegate.h"

class RdmSelectFixtureTypeItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    using AbstractVeskoItemDelegate::AbstractVeskoItemDelegate;

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

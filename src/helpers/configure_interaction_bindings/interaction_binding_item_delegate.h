#pragma once

// The rows of the bindings list: each binding as a card named after its input
// and output; a binding that cannot run is framed in the error colour with
// the reason under its name.

#include "style/abstract_vesko_item_delegate.h"

class InteractionBindingItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit InteractionBindingItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

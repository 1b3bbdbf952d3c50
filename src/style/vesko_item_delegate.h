#pragma once

// The plain card delegate: every row is drawn as the card its owner set up in
// the template (layout and flags, a chevron for lists that lead on), with the
// row's display text as the title and nothing adjusted per row.

#include "style/abstract_vesko_item_delegate.h"

class VeskoItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit VeskoItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

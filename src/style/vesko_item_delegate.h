#pragma once

// The plain card delegate: each row a card from its own data, nothing added.
// The owner sets the card's layout and flags through the card template.

#include "style/abstract_vesko_item_delegate.h"

class VeskoItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit VeskoItemDelegate(QObject* parent = nullptr);
    ~VeskoItemDelegate() override;

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

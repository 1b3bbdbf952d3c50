#pragma once

// The rows of a scene or tag list as small cards with the value a transform
// assigns to each (role 258) at the card's right end, or "Unassigned".

#include "style/abstract_vesko_item_delegate.h"

class AssignedValueItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

protected:
    explicit AssignedValueItemDelegate(QObject* parent);
    // The text of a valid value.
    virtual QString valueText(const QVariant& value) const = 0;
};

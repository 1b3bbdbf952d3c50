#pragma once

// The space rows of the calendar's filter list: medium check-mark cards with
// a band at the left in the space's colour, read from a colour role of the
// row that the owner names.

#include "style/checked_item_delegate.h"

#include <limits>

class ScheduleSpaceDelegate : public CheckedItemDelegate
{
    Q_OBJECT

public:
    explicit ScheduleSpaceDelegate(QObject* parent = nullptr);

    // No role until the owner sets one: the bands keep the card's colour.
    int colourRole = std::numeric_limits<int>::max();

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

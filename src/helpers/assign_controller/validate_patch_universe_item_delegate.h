#pragma once

// The universe cards of the unpatch page: a check mark and, below the
// universe's name, how many channels its patch uses.

#include "style/checked_item_delegate.h"

class ValidatePatchUniverseItemDelegate : public CheckedItemDelegate
{
    Q_OBJECT

public:
    explicit ValidatePatchUniverseItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    // "%n channel(s) used" for the row.
    static QString channelsText(const QModelIndex& index);
};

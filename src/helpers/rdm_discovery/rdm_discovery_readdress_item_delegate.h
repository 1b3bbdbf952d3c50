#pragma once

// The card of a device to readdress: its UID, its current and new address
// (1-based).

#include "style/abstract_vesko_item_delegate.h"

class RdmDiscoveryReaddressItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RdmDiscoveryReaddressItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

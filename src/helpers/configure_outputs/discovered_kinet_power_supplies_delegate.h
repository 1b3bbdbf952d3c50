#pragma once

// A KiNET power supply found on the network as a two-line card: its IP
// address over its type, read through the list proxy's text roles.

#include "style/abstract_vesko_item_delegate.h"

class DiscoveredKinetPowerSuppliesDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit DiscoveredKinetPowerSuppliesDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

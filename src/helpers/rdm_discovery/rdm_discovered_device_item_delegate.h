#pragma once

// The card of one discovered device (a row of the RDM device table, its UID
// column): a new fixture with its start address as the device reports it,
// its UID and its type, or the fixture that carries it with its address.

#include "style/vesko_item_delegate.h"

#include <QIcon>

class RdmDiscoveredDeviceItemDelegate : public VeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RdmDiscoveredDeviceItemDelegate(QObject* parent = nullptr);

    void reloadIcons();
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

private:
    QIcon m_icon;
};

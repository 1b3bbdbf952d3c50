#pragma once

// The card of one discovered remote device on the select-device page: its
// name with a chevron (a click chooses it) and below it what stands in the
// way ("Requires configuration", "Requires firmware reload") and its IP
// address.

#include "style/abstract_vesko_item_delegate.h"

class RemoteDeviceItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RemoteDeviceItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    // The card's lines for a row, joined with line feeds; empty for none.
    static QString description(const QModelIndex& index);
};

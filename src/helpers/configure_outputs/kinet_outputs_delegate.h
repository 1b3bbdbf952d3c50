#pragma once

// A KiNET power supply of the project's supply table as a two-line card:
// its IP address over its type.

#include "style/abstract_vesko_item_delegate.h"

class KinetOutputsDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit KinetOutputsDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
};

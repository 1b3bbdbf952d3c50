#pragma once

// The plain card delegate: every row a card titled by the row's data in the
// title role (display by default), nothing added.

#include "style/abstract_vesko_item_delegate.h"

class VeskoItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit VeskoItemDelegate(QObject* parent = nullptr) : AbstractVeskoItemDelegate(parent) {}

    void decorateCard(CardStyle&, const QModelIndex&) const override {}
};

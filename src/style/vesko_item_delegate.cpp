/*
 * Adds nothing to a card: the decoration override is empty.
 */
#include "style/vesko_item_delegate.h"

VeskoItemDelegate::VeskoItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
}

void VeskoItemDelegate::decorateCard(CardStyle&, const QModelIndex&) const
{
}

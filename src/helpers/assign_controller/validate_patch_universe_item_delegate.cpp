/*
 * Adds a channel count as the subtitle of each universe card, on top of what the checked card
 * delegate already draws. The count comes from the row's own data, and a row without one reads as
 * 0.
 */
#include "helpers/assign_controller/validate_patch_universe_item_delegate.h"

#include "models/universe_model.h"

#include <QCoreApplication>

ValidatePatchUniverseItemDelegate::ValidatePatchUniverseItemDelegate(QObject* parent) : CheckedItemDelegate(parent) {}

QString ValidatePatchUniverseItemDelegate::channelsText(const QModelIndex& index)
{
    const int channels = index.data(UniverseModel::PatchTotalRole).toInt();
    return QCoreApplication::translate("ValidatePatchUniverseItemDelegate", "%n channel(s) used", nullptr, channels);
}

void ValidatePatchUniverseItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    CheckedItemDelegate::decorateCard(card, index);
    // The flag is added to those the base class set, so it has to follow the base call and must
    // not replace them.
    card.flags |= CardStyle::HasSubtitle;
    card.subtitle = channelsText(index);
}

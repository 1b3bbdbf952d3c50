#include "helpers/configure_outputs/universe_item_delegate.h"

#include "model/output/universe.h"
#include "models/universe_model.h"
#include "style/card_style.h"

#include <QCoreApplication>
#include <QModelIndex>

UniverseItemDelegate::UniverseItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void UniverseItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    card.title = titleOf(index);
    card.subtitle = subtitleOf(index.data(UniverseModel::PatchTotalRole).toInt());
}

QString UniverseItemDelegate::titleOf(const QModelIndex& index)
{
    if (index.data(UniverseModel::OutputTypeRole).toInt() == int(OutputProtocol::ArtNet))
        return artNetTitle(index.data(UniverseModel::SortKeyRole).toUInt());
    return QString::number(index.data(UniverseModel::DisplaySortKeyRole).toUInt());
}

QString UniverseItemDelegate::artNetTitle(std::uint32_t e)
{
    return QCoreApplication::translate("UniverseItemDelegate", "Net %1 Sub-Net %2 Universe %3 (Port %4)")
        .arg((e >> 8) & 0x7F)
        .arg((e >> 4) & 0xF)
        .arg(e & 0xF)
        .arg(e);
}

QString UniverseItemDelegate::subtitleOf(int patchedChannels)
{
    return QCoreApplication::translate("UniverseItemDelegate", "%n channel(s) used", nullptr, patchedChannels);
}

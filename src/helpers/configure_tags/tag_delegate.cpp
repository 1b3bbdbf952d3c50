#include "helpers/configure_tags/tag_delegate.h"

#include "helpers/configure_tags/tag_proxy_model.h"

TagDelegate::TagDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
}

void TagDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QVariant description = index.data(ConfigureTags::TagProxyModel::DescriptionRole);
    if (!description.isValid())
        return;
    card.flags |= CardStyle::HasSubtitle | CardStyle::SingleLineSubtitle;
    card.subtitle = description.toString();
    card.subtitlePlacement = CardStyle::Beside;
}

#include "helpers/schedule/plain_card_delegate.h"

PlainCardDelegate::PlainCardDelegate(int titleRole, int descriptionRole, QObject* parent)
    : AbstractVeskoItemDelegate(parent)
    , m_descriptionRole(descriptionRole)
{
    this->titleRole = titleRole;
    subtitleRole = descriptionRole < 0 ? titleRole : descriptionRole;
}

void PlainCardDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.state.setFlag(QStyle::State_Enabled, index.flags().testFlag(Qt::ItemIsEnabled));
    if (m_descriptionRole >= 0 && !index.data(m_descriptionRole).toString().isEmpty())
        card.flags |= CardStyle::HasSubtitle;
    else
        card.flags &= ~CardStyle::HasSubtitle;
}

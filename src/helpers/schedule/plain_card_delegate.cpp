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
    // The card was filled before its flags were decided here: the second
    // line's text is taken with the flag, or the card shows its title only.
    const QString description = m_descriptionRole >= 0 ? index.data(m_descriptionRole).toString() : QString();
    if (!description.isEmpty()) {
        card.flags |= CardStyle::HasSubtitle;
        card.subtitle = description;
    } else {
        card.flags &= ~CardStyle::HasSubtitle;
        card.subtitle.clear();
    }
}

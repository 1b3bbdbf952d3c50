#include "helpers/announcements/announcement_inbox_item_delegate.h"

#include "appengine/guidance/announcement.h"
#include "appengine/guidance/announcement_model.h"
#include "style/negative_band.h"

AnnouncementInboxItemDelegate::AnnouncementInboxItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasDisclosureArrow;
}

void AnnouncementInboxItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.subtitle = index.data(AnnouncementModel::TextRole).toString();
    if (card.subtitle.isEmpty())
        card.flags &= ~CardStyle::HasSubtitle;
    else
        card.flags |= CardStyle::HasSubtitle;
    if (!index.data(AnnouncementModel::ReadRole).toBool())
        card.titleFont.setWeight(QFont::Bold);
    if (index.data(AnnouncementModel::PriorityRole).value<Announcement::Priority>() == Announcement::High)
        setNegativeLeftBand(card);
}

int AnnouncementInboxItemDelegate::preferredWidth(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.width() > 0 ? option.rect.width() : 400;
}

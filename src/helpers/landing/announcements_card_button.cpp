#include "helpers/landing/announcements_card_button.h"

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/announcement_model.h"
#include "style/negative_band.h"

AnnouncementsCardButton::AnnouncementsCardButton(AnnouncementDatabase& announcements, QWidget* parent)
    : LandingCardButton(announcements.action(), QStringLiteral("announcementsCard"), parent), m_announcements(announcements)
{
    // The summary follows the notices.
    AnnouncementModel* model = announcements.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &AnnouncementsCardButton::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AnnouncementsCardButton::refresh);
    connect(model, &QAbstractItemModel::dataChanged, this, &AnnouncementsCardButton::refresh);
}

void AnnouncementsCardButton::initCardStyleOption(CardStyle& card) const
{
    card.flags |= CardStyle::HasIcon;
    LandingCardButton::initCardStyleOption(card);
    const AnnouncementDatabase::Summary& summary = m_announcements.summary();
    card.subtitle = summary.text;
    if (summary.text.isEmpty())
        card.flags &= ~CardStyle::HasSubtitle;
    else
        card.flags |= CardStyle::HasSubtitle;
    if (summary.priority == Announcement::High)
        setNegativeLeftBand(card);
}

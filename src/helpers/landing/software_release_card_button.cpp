#include "helpers/landing/software_release_card_button.h"

#include "appengine/guidance/online_notification_monitor.h"

SoftwareReleaseCardButton::SoftwareReleaseCardButton(OnlineNotificationMonitor& monitor, QWidget* parent)
    : LandingCardButton(monitor.action(), QStringLiteral("softwareReleaseCard"), parent), m_monitor(monitor)
{
    // The card's texts come from the feed, which may arrive after the first paint.
    connect(&monitor, &OnlineNotificationMonitor::feedApplied, this, &SoftwareReleaseCardButton::refresh);
}

void SoftwareReleaseCardButton::initCardStyleOption(CardStyle& card) const
{
    card.flags |= CardStyle::HasSubtitle;
    LandingCardButton::initCardStyleOption(card);
    card.title = m_monitor.releaseTitle();
    card.subtitle = m_monitor.releaseVersionsText();
}

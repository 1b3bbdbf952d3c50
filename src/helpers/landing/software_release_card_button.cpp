#include "helpers/landing/software_release_card_button.h"

#include "appengine/guidance/online_notification_monitor.h"

SoftwareReleaseCardButton::SoftwareReleaseCardButton(OnlineNotificationMonitor& monitor, QWidget* parent)
    : CardButton(parent), m_monitor(monitor)
{
    setObjectName(QStringLiteral("softwareReleaseCard"));
    setDefaultAction(monitor.action());
    // The card's texts come from the feed, which may arrive after the first paint.
    connect(&monitor, &OnlineNotificationMonitor::feedApplied, this, [this] {
        updateGeometry();
        update();
    });
}

void SoftwareReleaseCardButton::initCardStyleOption(CardStyle& card) const
{
    card.flags |= CardStyle::HasSubtitle;
    CardButton::initCardStyleOption(card);
    card.title = m_monitor.releaseTitle();
    card.subtitle = m_monitor.releaseVersionsText();
}

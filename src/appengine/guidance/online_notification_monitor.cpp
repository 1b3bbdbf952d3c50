#include "appengine/guidance/online_notification_monitor.h"

#include <QAction>

OnlineNotificationMonitor::OnlineNotificationMonitor(QObject* parent)
    : QObject(parent), m_newReleaseAction(std::make_unique<QAction>())
{
    m_newReleaseAction->setVisible(false);
    retranslate();
}

OnlineNotificationMonitor::~OnlineNotificationMonitor() = default;

void OnlineNotificationMonitor::checkForReleases(const QUrl& feed)
{
    m_feed = feed;
}

void OnlineNotificationMonitor::retranslate()
{
    m_newReleaseAction->setText(tr("New Release Available..."));
}

#include "appengine/guidance/software_release_announcement.h"

#include "appengine/guidance/online_notification_monitor.h"

#include <QCryptographicHash>

#include <algorithm>

const QUuid SoftwareReleaseAnnouncement::TypeId = QUuid::fromString(u"{B0DF43F3-197B-4879-BC64-8EB365D535D0}");

SoftwareReleaseAnnouncement::SoftwareReleaseAnnouncement(const OnlineNotificationMonitor& monitor)
    : m_monitor(monitor)
{
    QList<SoftwareVersion> releases = monitor.availableReleases();
    std::sort(releases.begin(), releases.end());
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(monitor.runningVersion().toByteArray());
    for (const SoftwareVersion& release : releases)
        digest.addData(release.toByteArray());
    m_digest = digest.result();
}

QString SoftwareReleaseAnnouncement::title() const
{
    return m_monitor.releaseTitle();
}

QString SoftwareReleaseAnnouncement::text() const
{
    return m_monitor.releaseVersionsText();
}

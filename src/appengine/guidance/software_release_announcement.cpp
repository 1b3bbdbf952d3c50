/*
 * Announces newer releases under a key fixed at construction, while title and text are asked of
 * the notifier at each call.
 */
#include "appengine/guidance/software_release_announcement.h"

#include "appengine/guidance/release_notifier.h"

#include <QCryptographicHash>

#include <algorithm>

const QUuid SoftwareReleaseAnnouncement::TypeId = QUuid::fromString(u"{B0DF43F3-197B-4879-BC64-8EB365D535D0}");

SoftwareReleaseAnnouncement::SoftwareReleaseAnnouncement(const ReleaseNotifier& notifier)
    : m_notifier(notifier)
{
    QList<SoftwareVersion> releases = notifier.availableReleases();
    // The digest depends on the order of its input. Sorting a copy makes the key depend on which
    // releases are offered, not on how the notifier lists them.
    std::sort(releases.begin(), releases.end());
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(notifier.runningVersion().toByteArray());
    for (const SoftwareVersion& release : releases)
        digest.addData(release.toByteArray());
    m_digest = digest.result();
}

QString SoftwareReleaseAnnouncement::title() const
{
    return m_notifier.releaseTitle();
}

QString SoftwareReleaseAnnouncement::text() const
{
    return m_notifier.releaseVersionsText();
}

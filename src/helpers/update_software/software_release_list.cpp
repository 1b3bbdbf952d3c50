/*
 * Looks up a release's notes and download address by version, turns versions into 32-bit numbers
 * and back, and fills a list from the notification monitor. Both lookups share find(), a linear
 * scan in which the first entry of equal version wins.
 */
#include "helpers/update_software/software_release_list.h"

#include "appengine/guidance/online_notification_monitor.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

const SoftwareRelease* SoftwareReleaseList::find(const SoftwareVersion& version) const
{
    const auto found = std::find_if(m_releases.begin(), m_releases.end(),
                                    [&](const SoftwareRelease& release) { return release.version == version; });
    // Points into m_releases, so it must not outlive the list or a change to it; notes() and
    // downloadUrl() copy their field out at once.
    return found == m_releases.end() ? nullptr : &*found;
}

QString SoftwareReleaseList::notes(const SoftwareVersion& version) const
{
    const SoftwareRelease* release = find(version);
    return release ? release->notes : QString();
}

QUrl SoftwareReleaseList::downloadUrl(const SoftwareVersion& version) const
{
    const SoftwareRelease* release = find(version);
    return release ? release->downloadUrl : QUrl();
}

std::uint32_t SoftwareReleaseList::pack(const SoftwareVersion& version)
{
    // Reads four bytes, which the array must hold: 1, 2, 3, 4 give 0x01020304 whatever the host's
    // byte order.
    return qFromBigEndian<quint32>(version.toByteArray().constData());
}

SoftwareVersion SoftwareReleaseList::unpack(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return SoftwareVersion::fromByteArray(bytes);
}

SoftwareReleaseList releasesOf(const OnlineNotificationMonitor& monitor)
{
    std::vector<SoftwareRelease> releases;
    for (const SoftwareVersion& version : monitor.availableReleases())
        releases.push_back({version, monitor.releaseNotes(version), monitor.downloadPage(version)});
    return SoftwareReleaseList(std::move(releases));
}

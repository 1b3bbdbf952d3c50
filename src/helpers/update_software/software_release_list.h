#pragma once

// The new releases of the program the release notifier found in its feed,
// as the update helper shows them: their versions in the feed's order and,
// per version, the release notes (rich text from the feed) and the address
// of its download page. A plain value the helper reads; it downloads
// nothing.

#include "pellin_core/software_version.h"

#include <QString>
#include <QUrl>

#include <vector>

class OnlineNotificationMonitor;

struct SoftwareRelease
{
    SoftwareVersion version;
    QString notes;
    QUrl downloadUrl;
};

class SoftwareReleaseList
{
public:
    SoftwareReleaseList() = default;
    explicit SoftwareReleaseList(std::vector<SoftwareRelease> releases) : m_releases(std::move(releases)) {}

    const std::vector<SoftwareRelease>& releases() const { return m_releases; }
    std::size_t size() const { return m_releases.size(); }
    // Empty for a version the list does not hold.
    QString notes(const SoftwareVersion& version) const;
    QUrl downloadUrl(const SoftwareVersion& version) const;

    // A version as one 32-bit number, its first byte the most significant,
    // and back: the value of a release's menu item.
    static std::uint32_t pack(const SoftwareVersion& version);
    static SoftwareVersion unpack(std::uint32_t value);

private:
    const SoftwareRelease* find(const SoftwareVersion& version) const;

    std::vector<SoftwareRelease> m_releases;
};

// The releases the notifier offers, newest first, with their notes and
// download pages.
SoftwareReleaseList releasesOf(const OnlineNotificationMonitor& monitor);

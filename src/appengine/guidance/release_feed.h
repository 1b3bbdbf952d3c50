#pragma once

// The maker's release feed as the program reads it: the releases newer than
// the running version that are built for this platform, and the messages
// addressed to users of the running version. `parseReleaseFeed` turns the
// fetched JSON document into this value; anything it does not understand is
// skipped, so a malformed feed gives an empty one.

#include "appengine/guidance/announcement.h"
#include "pellin_core/software_version.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <map>

class QJsonDocument;

struct ReleaseFeed
{
    struct Release
    {
        QUrl downloadPage;
        // Read and kept, never fetched or run: nothing vouches for what it
        // serves. Whatever installs from it must first check a signature or
        // digest of the file.
        QUrl downloadFile;
        // HTML from the feed: show it only as untrusted rich text.
        QString notes;
    };

    struct Message
    {
        QString title;
        QString subtitle;
        // HTML from the feed: show it only as untrusted rich text.
        QString content;
        Announcement::Priority priority = Announcement::Normal;
        bool sticky = false;
    };

    enum Selection
    {
        Maintenance,
        Upgrade,
        Prerelease,
    };

    // The largest number of entries a "releases" or "messages" array may
    // have; a longer one is ignored whole.
    static constexpr int MaxEntries = 64;

    // Newer than the running version and built for the platform, in version order.
    std::map<SoftwareVersion, Release> releases;
    // Those for the running version, in feed order.
    QList<Message> messages;

    // The greatest release of the selection; an invalid version when none is.
    SoftwareVersion latest(const SoftwareVersion& running, Selection selection) const;

    // One or more release kind names joined by "|", such as "RELEASE|BETA".
    static QString kindListPattern();
    // Any version but 0.0.0 (of any kind), which is what an unparsable text gives.
    static bool isValid(const SoftwareVersion& version)
    {
        return version.getMajor() != 0 || version.getMinor() != 0 || version.getPatch() != 0;
    }
};

// The feed's platform name of this build's operating system.
inline constexpr const char* releaseFeedPlatform = "linux";

ReleaseFeed parseReleaseFeed(const QJsonDocument& document, const QString& platform,
                             const SoftwareVersion& running);

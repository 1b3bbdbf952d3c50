/*
 * Reduces the release feed's JSON to what matters for one running version and one platform.
 * parseReleaseFeed hands the root object to readReleases and then readMessages, which walk their
 * own arrays and fill the same ReleaseFeed value. An entry that cannot be used is skipped by
 * itself, without spoiling its neighbours. The resulting map holds only newer releases, and latest
 * relies on its version order to pick the greatest one of a selection.
 */
#include "appengine/guidance/release_feed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

// The entries of an array member; none when it is missing, not an array, or
// longer than a feed ever needs.
QJsonArray entries(const QJsonObject& root, const char* name)
{
    const QJsonValue value = root.value(QLatin1String(name));
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    return array.size() <= ReleaseFeed::MaxEntries ? array : QJsonArray();
}

// A missing member or one that is not a string reads as empty text, so callers need no type check
// of their own.
QString text(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// The names must agree with those in kindListPattern, since messageApplies looks for this result
// among the parts of a list that matched the pattern.
QString kindName(const SoftwareVersion& version)
{
    switch (version.getKind()) {
    case SoftwareVersion::Release:
        return QStringLiteral("RELEASE");
    case SoftwareVersion::ReleaseCandidate:
        return QStringLiteral("RC");
    case SoftwareVersion::Beta:
        return QStringLiteral("BETA");
    case SoftwareVersion::Debug:
        return QStringLiteral("DEBUG");
    }
    return {};
}

// A bound that is there only when it is a string; its text may still not be
// a version, which reads as the invalid one, below every valid version.
bool bound(const QJsonObject& condition, const char* name, SoftwareVersion& version)
{
    const QJsonValue value = condition.value(QLatin1String(name));
    if (!value.isString())
        return false;
    version = SoftwareVersion::fromString(value.toString());
    return true;
}

bool conditionHolds(const QJsonObject& condition, const SoftwareVersion& running)
{
    SoftwareVersion from, after, to, before;
    const bool hasFrom = bound(condition, "from", from);
    const bool hasAfter = bound(condition, "after", after);
    const bool hasTo = bound(condition, "to", to);
    const bool hasBefore = bound(condition, "before", before);
    // Two lower or two upper bounds contradict the format, so the condition fails rather than
    // preferring one of them.
    if ((hasFrom && hasAfter) || (hasTo && hasBefore))
        return false;
    return (!hasFrom || running >= from) && (!hasAfter || running > after) && (!hasTo || running <= to)
           && (!hasBefore || running < before);
}

bool messageApplies(const QJsonValue& version, const SoftwareVersion& running)
{
    if (version.isObject())
        return conditionHolds(version.toObject(), running);
    if (!version.isString())
        return false;
    static const QRegularExpression kindList(ReleaseFeed::kindListPattern());
    const QString value = version.toString();
    // Kind names are tried first. "BETA|RC" is split into two names, one of which must be the
    // running kind; text that is not such a list is read as one exact version.
    if (kindList.match(value).hasMatch())
        return value.split(QLatin1Char('|')).contains(kindName(running));
    return SoftwareVersion::fromString(value) == running;
}

void readReleases(const QJsonObject& root, const QString& platform, const SoftwareVersion& running,
                  ReleaseFeed& feed)
{
    for (const QJsonValue& entry : entries(root, "releases")) {
        const QJsonObject release = entry.toObject();
        const SoftwareVersion version = SoftwareVersion::fromString(text(release, "version"));
        // The first usable entry for a version wins and later duplicates are skipped. An entry
        // without a build for this platform is not stored, so a later entry for the same version
        // can still fill the place.
        if (!ReleaseFeed::isValid(version) || !(version > running) || feed.releases.count(version) != 0)
            continue;
        const QJsonValue platforms = release.value(QLatin1String("platforms"));
        if (!platforms.isArray() || platforms.toArray().size() > ReleaseFeed::MaxEntries)
            continue;
        for (const QJsonValue& candidate : platforms.toArray()) {
            const QJsonObject build = candidate.toObject();
            if (text(build, "os") != platform)
                continue;
            // Strict mode turns a malformed address into an invalid QUrl instead of repairing it;
            // the release is listed all the same.
            feed.releases[version] = ReleaseFeed::Release{QUrl(text(build, "downloadpage"), QUrl::StrictMode),
                                                          QUrl(text(build, "downloadfile"), QUrl::StrictMode),
                                                          text(release, "notes")};
            // Only the first build for the platform counts.
            break;
        }
    }
}

void readMessages(const QJsonObject& root, const SoftwareVersion& running, ReleaseFeed& feed)
{
    for (const QJsonValue& entry : entries(root, "messages")) {
        const QJsonObject message = entry.toObject();
        const QString content = text(message, "content");
        // Content is required, while an empty title is allowed: ReleaseMessageAnnouncement
        // supplies one.
        if (content.isEmpty() || !messageApplies(message.value(QLatin1String("version")), running))
            continue;
        // "HIGH" and "high" both count; other text or a missing priority gives Normal. Likewise a
        // sticky value that is not a boolean reads as false.
        const bool high = text(message, "priority").compare(QLatin1String("high"), Qt::CaseInsensitive) == 0;
        feed.messages.append(ReleaseFeed::Message{text(message, "title"), text(message, "subtitle"), content,
                                                  high ? Announcement::High : Announcement::Normal,
                                                  message.value(QLatin1String("sticky")).toBool(false)});
    }
}

// With 2.3.1 running, the releases 2.4.0 and 3.0.0 are upgrades and 2.3.5 is maintenance. That a
// release is newer is not tested for maintenance or prereleases, because readReleases has kept
// only newer ones.
bool selected(const SoftwareVersion& release, const SoftwareVersion& running, ReleaseFeed::Selection selection)
{
    switch (selection) {
    case ReleaseFeed::Upgrade:
        return release.getKind() == SoftwareVersion::Release
               && (release.getMajor() > running.getMajor()
                   || (release.getMajor() == running.getMajor() && release.getMinor() > running.getMinor()));
    case ReleaseFeed::Maintenance:
        return release.getKind() == SoftwareVersion::Release && release.getMajor() == running.getMajor()
               && release.getMinor() == running.getMinor();
    case ReleaseFeed::Prerelease:
        return release.getKind() == SoftwareVersion::ReleaseCandidate || release.getKind() == SoftwareVersion::Beta;
    }
    return false;
}

} // namespace

SoftwareVersion ReleaseFeed::latest(const SoftwareVersion& running, Selection selection) const
{
    // The map ascends by version, so walking it backwards makes the first match the greatest.
    for (auto it = releases.rbegin(); it != releases.rend(); ++it) {
        if (selected(it->first, running, selection))
            return it->first;
    }
    return {};
}

QString ReleaseFeed::kindListPattern()
{
    const QString names = QStringLiteral("DEBUG|BETA|RC|RELEASE");
    // A single arg call replaces both places of %1. The anchors make the whole text count:
    // "RELEASE|BETA" matches, "RELEASE|" and empty text do not.
    return QStringLiteral("^((%1)\\|)*(%1)$").arg(names);
}

ReleaseFeed parseReleaseFeed(const QJsonDocument& document, const QString& platform, const SoftwareVersion& running)
{
    ReleaseFeed feed;
    if (!document.isObject())
        return feed;
    const QJsonObject root = document.object();
    readReleases(root, platform, running, feed);
    readMessages(root, running, feed);
    return feed;
}

/*
 * Downloads the release feed at most once, checks the reply and turns it into a list of newer
 * releases, a visible action and notices in the inbox. Control runs from fetch() through
 * onReplyFinished() to applyFeed(), which can also be called directly. The text and lookup methods
 * below read what the last applyFeed() left in m_feed and m_available.
 */
#include "appengine/guidance/online_notification_monitor.h"

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/release_message_announcement.h"
#include "appengine/guidance/software_release_announcement.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/vesko_preferences.h"
#include "pellin_core/local_address.h"
#include "pellin_core/settings/preferences.h"
#include "style/action_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {

// https, or plain http to a server on this computer (a test's).
bool acceptedAddress(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    return Pellin::isHttpsOrLocalHttp(address);
}

} // namespace

OnlineNotificationMonitor::OnlineNotificationMonitor(AnnouncementDatabase& announcements,
                                                     const Preferences& preferences, const SoftwareVersion& running)
    : m_announcements(announcements), m_preferences(preferences), m_running(running)
{
    m_action = new QAction(this);
    m_action->setObjectName(QStringLiteral("newReleaseAction"));
    m_action->setVisible(false);
    retranslate();
}

OnlineNotificationMonitor::~OnlineNotificationMonitor() = default;

void OnlineNotificationMonitor::retranslate()
{
    setActionText(m_action, tr("New Release Available..."),
                  tr("View software release notes and receive important updates"));
}

void OnlineNotificationMonitor::fetch(const QUrl& address)
{
    // A refused address doesn't use up the one download, so a later call with an accepted one
    // still works. Once a request starts, a failure isn't retried in this run.
    if (m_fetched || !acceptedAddress(address))
        return;
    m_fetched = true;
    auto* network = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The limit is read here, so setTransferTimeout() has an effect only before fetch().
    request.setTransferTimeout(m_transferTimeoutMs);
    request.setMaximumRedirectsAllowed(3);
    QNetworkReply* reply = network->get(request);
    // The extra byte tells a body of exactly the limit, 1048576 bytes, which is accepted, from a
    // longer one, which is dropped.
    reply->setReadBufferSize(MaxFeedBytes + 1);
    // The total is -1 when the server doesn't announce a size, so the bytes received are checked
    // as well. Aborting ends the reply with an error, which onReplyFinished() discards.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxFeedBytes || total > MaxFeedBytes)
            reply->abort();
    });
    // The reply is read first, and feedApplied() therefore comes before fetchFinished(). Deletion
    // is deferred because this runs inside a signal of the reply itself.
    connect(reply, &QNetworkReply::finished, this, [this, reply, network] {
        onReplyFinished(reply);
        reply->deleteLater();
        network->deleteLater();
        emit fetchFinished();
    });
}

void OnlineNotificationMonitor::onReplyFinished(QNetworkReply* reply)
{
    // On an early return the previous feed, releases and action stay as they were.
    if (reply->error() != QNetworkReply::NoError
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    const QByteArray body = reply->read(MaxFeedBytes + 1);
    if (body.size() > MaxFeedBytes)
        return;
    // A body that is not JSON is an empty document, hence an empty feed.
    applyFeed(parseReleaseFeed(QJsonDocument::fromJson(body), QString::fromLatin1(releaseFeedPlatform), m_running));
    emit feedApplied();
}

// The order matters: the releases are chosen from the new m_feed, and m_available is complete and
// sorted before the notice that is given this monitor is added.
void OnlineNotificationMonitor::applyFeed(ReleaseFeed feed)
{
    m_feed = std::move(feed);
    m_available.clear();
    // Each selection yields one version at most, and an invalid one means there is none. With the
    // pre-release below, that makes the limit of three.
    for (const ReleaseFeed::Selection selection : {ReleaseFeed::Upgrade, ReleaseFeed::Maintenance}) {
        if (const SoftwareVersion found = m_feed.latest(m_running, selection); ReleaseFeed::isValid(found))
            m_available.append(found);
    }
    // The preference is read only here, so changing it shows up the next time a feed is applied.
    if (m_preferences.value(VeskoPreferences::NotifyBetaReleases).toBool()) {
        if (const SoftwareVersion found = m_feed.latest(m_running, ReleaseFeed::Prerelease); ReleaseFeed::isValid(found))
            m_available.append(found);
    }
    // The selections come in by kind, not by version, so they are sorted to put the newest first.
    std::sort(m_available.begin(), m_available.end(), std::greater<SoftwareVersion>());
    m_action->setVisible(!m_available.isEmpty());
    if (!m_available.isEmpty())
        m_announcements.add(std::make_unique<SoftwareReleaseAnnouncement>(*this));
    for (const ReleaseFeed::Message& message : m_feed.messages)
        m_announcements.add(std::make_unique<ReleaseMessageAnnouncement>(message, m_running));
}

// The plural needs two or more releases; an empty list gets the singular text too.
QString OnlineNotificationMonitor::releaseTitle() const
{
    return m_available.size() > 1
               ? QCoreApplication::translate("QObject", "New releases of %1 are available").arg(VeskoIdentity::productName)
               : QCoreApplication::translate("QObject", "A new release of %1 is available").arg(VeskoIdentity::productName);
}

QString OnlineNotificationMonitor::releaseVersionsText() const
{
    QStringList versions;
    for (const SoftwareVersion& version : m_available)
        versions.append(version.toString(false));
    return versions.join(QStringLiteral(", "));
}

QString OnlineNotificationMonitor::releaseNotes(const SoftwareVersion& version) const
{
    // A version the feed doesn't list gives an empty text, and downloadPage() likewise an empty
    // address.
    const auto found = m_feed.releases.find(version);
    return found != m_feed.releases.end() ? found->second.notes : QString();
}

QUrl OnlineNotificationMonitor::downloadPage(const SoftwareVersion& version) const
{
    const auto found = m_feed.releases.find(version);
    return found != m_feed.releases.end() ? found->second.downloadPage : QUrl();
}

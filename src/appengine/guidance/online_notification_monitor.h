#pragma once

// Reads the maker's release feed once per start of the program: which newer
// releases exist for this platform, and which messages the maker addresses
// to users of the running version. The newer releases are offered through
// the action "New Release Available..." (hidden while there are none; its
// owner connects what it opens) and a notice in the announcement store;
// each applicable message becomes a notice of its own.
//
// The feed is outside input: it is fetched over https only (plain http
// only from this computer, for tests), never across a redirect to plain
// http, read up to 1 MiB within a transfer time limit, and parsed leniently.

#include "appengine/guidance/release_feed.h"
#include "appengine/guidance/release_notifier.h"
#include "pellin_core/software_version.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class AnnouncementDatabase;
class Preferences;
class QAction;
class QNetworkReply;

class OnlineNotificationMonitor : public QObject, public ReleaseNotifier
{
    Q_OBJECT

public:
    static constexpr qint64 MaxFeedBytes = 1024 * 1024;
    static constexpr int DefaultTransferTimeoutMs = 30000;

    // The store gains the notices; the preferences tell whether pre-releases
    // are offered. Both outlive the monitor.
    OnlineNotificationMonitor(AnnouncementDatabase& announcements, const Preferences& preferences,
                              const SoftwareVersion& running);
    ~OnlineNotificationMonitor() override;

    // Starts the one download of this run; later calls, an empty address and
    // one that is neither https nor on this computer are ignored.
    void fetch(const QUrl& address);
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }
    bool hasFetched() const { return m_fetched; }

    const SoftwareVersion& runningVersion() const override { return m_running; }
    const ReleaseFeed& feed() const { return m_feed; }
    // Newest first, at most three.
    const QList<SoftwareVersion>& availableReleases() const override { return m_available; }
    QString releaseTitle() const override;
    QString releaseVersionsText() const override;
    QString releaseNotes(const SoftwareVersion& version) const;
    QUrl downloadPage(const SoftwareVersion& version) const;

    QAction* action() const { return m_action; }
    void retranslate();

    // What a fetched feed changes, also for a feed read by other means.
    void applyFeed(ReleaseFeed feed);

signals:
    // After a fetched feed was applied (not after a failed fetch).
    void feedApplied();
    // After the fetch ended, whatever its outcome.
    void fetchFinished();

private:
    void onReplyFinished(QNetworkReply* reply);

    AnnouncementDatabase& m_announcements;
    const Preferences& m_preferences;
    SoftwareVersion m_running;
    ReleaseFeed m_feed;
    QList<SoftwareVersion> m_available;
    QAction* m_action = nullptr;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;
    bool m_fetched = false;
};

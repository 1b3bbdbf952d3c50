#pragma once

// Watches the release feed for a newer release of the program. Its action
// "New Release Available..." stays hidden until the feed names a release
// newer than the running one; without a feed address nothing is asked.

#include <QObject>
#include <QUrl>

#include <memory>

class QAction;

class OnlineNotificationMonitor : public QObject
{
    Q_OBJECT

public:
    explicit OnlineNotificationMonitor(QObject* parent = nullptr);
    ~OnlineNotificationMonitor() override;

    QAction* newReleaseAction() const { return m_newReleaseAction.get(); }
    // Remembers the feed to ask; the request goes out when the release pages
    // are built, so start-up never waits for the network.
    void checkForReleases(const QUrl& feed);
    const QUrl& feed() const { return m_feed; }
    void retranslate();

private:
    std::unique_ptr<QAction> m_newReleaseAction;
    QUrl m_feed;
};

#pragma once

// A message of the maker's release feed as a notice. Its key is a digest of
// the message's texts, so a message republished with another priority or
// sticky flag is the same notice.

#include "appengine/guidance/announcement.h"
#include "appengine/guidance/release_feed.h"
#include "pellin_core/software_version.h"

#include <QCoreApplication>

class ReleaseMessageAnnouncement : public Announcement
{
    Q_DECLARE_TR_FUNCTIONS(ReleaseMessageAnnouncement)

public:
    static const QUuid TypeId;

    ReleaseMessageAnnouncement(ReleaseFeed::Message message, const SoftwareVersion& running);

    QUuid typeId() const override { return TypeId; }
    QByteArray instanceId() const override { return m_digest; }
    QString title() const override;
    QString text() const override { return m_message.subtitle; }
    std::int64_t snoozeSeconds() const override { return 0; }
    Priority priority() const override { return m_message.priority; }
    bool isSticky() const override { return m_message.sticky; }

    // HTML from the feed, untrusted.
    const QString& content() const { return m_message.content; }

private:
    ReleaseFeed::Message m_message;
    SoftwareVersion m_running;
    QByteArray m_digest;
};

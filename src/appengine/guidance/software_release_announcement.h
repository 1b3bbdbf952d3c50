#pragma once

// The notice that newer releases exist. Its key is a digest of the running
// version and the releases on offer, so a further release makes it a new,
// unread notice; its texts are the release notifier's.

#include "appengine/guidance/announcement.h"

class ReleaseNotifier;

class SoftwareReleaseAnnouncement : public Announcement
{
public:
    static const QUuid TypeId;

    // The notifier is not owned and outlives the notice.
    explicit SoftwareReleaseAnnouncement(const ReleaseNotifier& notifier);

    QUuid typeId() const override { return TypeId; }
    QByteArray instanceId() const override { return m_digest; }
    QString title() const override;
    QString text() const override;
    // A week.
    std::int64_t snoozeSeconds() const override { return 604800; }
    Priority priority() const override { return Normal; }
    bool isSticky() const override { return false; }

private:
    const ReleaseNotifier& m_notifier;
    QByteArray m_digest;
};

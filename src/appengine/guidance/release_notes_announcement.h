#pragma once

// The notice of the running version's release notes: read once per version,
// since its key follows the version.

#include "appengine/guidance/announcement.h"
#include "pellin_core/software_version.h"

#include <QCoreApplication>

class ReleaseNotesAnnouncement : public Announcement
{
    Q_DECLARE_TR_FUNCTIONS(ReleaseNotesAnnouncement)

public:
    static const QUuid TypeId;

    explicit ReleaseNotesAnnouncement(const SoftwareVersion& running);

    QUuid typeId() const override { return TypeId; }
    QByteArray instanceId() const override { return m_digest; }
    QString title() const override;
    QString text() const override;
    std::int64_t snoozeSeconds() const override { return 0; }
    Priority priority() const override { return Normal; }
    bool isSticky() const override { return false; }

private:
    SoftwareVersion m_running;
    QByteArray m_digest;
};

/*
 * Offers the running version's changelog as a notice, keyed by a SHA-1 digest of the version's
 * bytes that is computed once, at construction, while the texts are translated at each call.
 */
#include "appengine/guidance/release_notes_announcement.h"

#include <QCryptographicHash>

const QUuid ReleaseNotesAnnouncement::TypeId = QUuid::fromString(u"{9A4C5DDA-FF1C-4047-9522-BB5874A085C3}");

ReleaseNotesAnnouncement::ReleaseNotesAnnouncement(const SoftwareVersion& running)
    : m_running(running),
      m_digest(QCryptographicHash::hash(running.toByteArray(), QCryptographicHash::Sha1))
{
}

QString ReleaseNotesAnnouncement::title() const
{
    return tr("Release notes");
}

QString ReleaseNotesAnnouncement::text() const
{
    return tr("See the changelog for %1").arg(m_running.toString(false));
}

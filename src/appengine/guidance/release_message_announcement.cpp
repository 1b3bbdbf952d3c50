/*
 * Turns one feed message into a notice identified by a SHA-1 digest of its texts, with a title
 * naming the running version when the message has none.
 */
#include "appengine/guidance/release_message_announcement.h"

#include <QCryptographicHash>

const QUuid ReleaseMessageAnnouncement::TypeId = QUuid::fromString(u"{1199AB43-5503-4E4F-8198-CB0CF1878D21}");

ReleaseMessageAnnouncement::ReleaseMessageAnnouncement(ReleaseFeed::Message message, const SoftwareVersion& running)
    : m_message(std::move(message)), m_running(running)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // Order and encoding are part of the key; changing either would give the same message a
    // different one.
    digest.addData(m_message.title.toUtf8());
    digest.addData(m_message.subtitle.toUtf8());
    digest.addData(m_message.content.toUtf8());
    m_digest = digest.result();
}

QString ReleaseMessageAnnouncement::title() const
{
    if (!m_message.title.isEmpty())
        return m_message.title;
    return tr("Notification for version %1").arg(m_running.toString(true));
}

#include "helpers/announcements/announcement_helper.h"

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/announcement_model.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/release_message_announcement.h"
#include "appengine/guidance/release_notes_announcement.h"
#include "appengine/guidance/software_release_announcement.h"
#include "helpers/announcements/announcement_inbox_page.h"
#include "helpers/announcements/release_message_page.h"
#include "helpers/helper_document_page.h"

#include <QByteArray>

namespace {

HelperNavigationMask backAndFinish()
{
    return HelperNavigation::Back | HelperNavigation::Finish;
}

} // namespace

AnnouncementHelper::AnnouncementHelper(Services services, QWidget* parent)
    : HelperWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("announcementHelper"));
    m_inbox = new AnnouncementInboxPage(*this, m_services.announcements);
    m_inbox->setButtonMask(HelperNavigation::Finish);
    addPage(InboxPageId, m_inbox);
    connect(m_inbox, &AnnouncementInboxPage::clicked, this, &AnnouncementHelper::openAnnouncement);
    goToPage(InboxPageId);
    retranslate();
}

void AnnouncementHelper::retranslate()
{
    setTitle(tr("Notifications"));
    HelperWidget::retranslate();
}

quint32 AnnouncementHelper::versionNumber(const SoftwareVersion& version)
{
    const QByteArray bytes = version.toByteArray();
    quint32 number = 0;
    for (const char byte : bytes)
        number = (number << 8) | quint8(byte);
    return number;
}

SoftwareVersion AnnouncementHelper::versionFromNumber(quint32 number)
{
    QByteArray bytes(4, '\0');
    for (int i = 3; i >= 0; --i, number >>= 8)
        bytes[i] = char(number & 0xFF);
    return SoftwareVersion::fromByteArray(bytes);
}

void AnnouncementHelper::openAnnouncement(const QModelIndex& index)
{
    const auto key = index.data(AnnouncementModel::KeyRole).value<Announcement::Key>();
    Announcement* announcement = m_services.announcements.find(key);
    if (!announcement)
        return;
    const QUuid type = announcement->typeId();
    if (type == SoftwareReleaseAnnouncement::TypeId) {
        openReleases();
    } else if (type == ReleaseNotesAnnouncement::TypeId) {
        if (!hasPage(ReleaseNotesPageId)) {
            auto* notes = new HelperDocumentPage(*this, m_services.readme);
            notes->setObjectName(QStringLiteral("releaseNotesPage"));
            notes->setButtonMask(backAndFinish());
            addPage(ReleaseNotesPageId, notes);
        }
        goToPage(ReleaseNotesPageId);
    } else if (type == ReleaseMessageAnnouncement::TypeId) {
        if (!m_messagePage) {
            m_messagePage = new ReleaseMessagePage(*this);
            m_messagePage->setButtonMask(backAndFinish());
            addPage(ReleaseMessagePageId, m_messagePage);
        }
        m_messagePage->setAnnouncement(static_cast<const ReleaseMessageAnnouncement*>(announcement));
        goToPage(ReleaseMessagePageId);
    }
    // Read once opened, whether or not a page could show it.
    m_services.announcements.markAsRead(key);
}

void AnnouncementHelper::openReleases()
{
    if (!hasPage(ReleaseDetailsPageId) && m_services.createReleaseDetails) {
        HelperPage* details = m_services.createReleaseDetails(*this);
        details->setButtonMask(backAndFinish());
        addPage(ReleaseDetailsPageId, details);
        const QList<SoftwareVersion>& versions = m_services.releases.availableReleases();
        if (versions.size() == 1) {
            showRelease(versions.front());
        } else if (versions.size() > 1 && m_services.createReleaseList) {
            HelperPage* list = m_services.createReleaseList(*this, [this](const QVariant& data) {
                showRelease(versionFromNumber(data.toUInt()));
                goToPage(ReleaseDetailsPageId);
            });
            list->setButtonMask(backAndFinish());
            addPage(ReleaseListPageId, list);
        }
    }
    if (hasPage(ReleaseListPageId))
        goToPage(ReleaseListPageId);
    else if (hasPage(ReleaseDetailsPageId))
        goToPage(ReleaseDetailsPageId);
}

void AnnouncementHelper::showRelease(const SoftwareVersion& version)
{
    if (HelperPage* details = page(ReleaseDetailsPageId); details && m_services.showRelease)
        m_services.showRelease(*details, version);
}

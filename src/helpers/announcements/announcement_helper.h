#pragma once

// The inbox helper: its first page lists the notices of the announcement
// store, newest first; opening one shows the page of its kind (the releases
// on offer, the release notes of the running version, a feed message) and
// marks it read. The release pages are the software update's, handed in by
// whoever opens the inbox.

#include "helpers/helper_widget.h"
#include "pellin_core/software_version.h"

#include <QModelIndex>
#include <QVariant>

#include <functional>

class AbstractDocumentProvider;
class AnnouncementDatabase;
class AnnouncementInboxPage;
class OnlineNotificationMonitor;
class ReleaseMessagePage;

class AnnouncementHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId
    {
        InboxPageId = 0,
        ReleaseListPageId = 1,
        ReleaseDetailsPageId = 2,
        ReleaseNotesPageId = 3,
        ReleaseMessagePageId = 4,
    };

    struct Services
    {
        AnnouncementDatabase& announcements;
        OnlineNotificationMonitor& releases;
        // The running version's release notes; may be null (an empty page).
        AbstractDocumentProvider* readme = nullptr;
        // The page of the releases on offer; it calls the chooser with the
        // chosen item's data, the version as an unsigned number (major in
        // the top byte, then minor, patch and the kind byte).
        std::function<HelperPage*(HelperWidget&, std::function<void(const QVariant&)> chooser)> createReleaseList;
        // The page of one release, and how it is told which one.
        std::function<HelperPage*(HelperWidget&)> createReleaseDetails;
        std::function<void(HelperPage&, const SoftwareVersion&)> showRelease;
    };

    explicit AnnouncementHelper(Services services, QWidget* parent = nullptr);

    void retranslate() override;
    void openAnnouncement(const QModelIndex& index);

    AnnouncementInboxPage* inboxPage() const { return m_inbox; }

    // The number a release list item carries, and back.
    static quint32 versionNumber(const SoftwareVersion& version);
    static SoftwareVersion versionFromNumber(quint32 number);

private:
    void openReleases();
    void showRelease(const SoftwareVersion& version);

    Services m_services;
    AnnouncementInboxPage* m_inbox = nullptr;
    ReleaseMessagePage* m_messagePage = nullptr;
};

#pragma once

// "Download And Apply Overrides": fetches the override database of the
// project's controller (the RDM UIDs recorded on site) and, at the user's
// word, adds them to the matching fixtures as one undo step. A controller
// with security asks for a login first; a failed download can be retried.

#include "helpers/helper_widget.h"

#include <QString>

class ApplyOverridesPage;
class CommandServices;
class DownloadAndApplyOverridesStartPage;
class DownloadOverridesFailedPage;
class DownloadOverridesProgressPage;
class NodeController;
class NodeLoginPage;
class RemoteArchiveOverrides;
class UndoFramework;

class DownloadAndApplyOverridesHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { StartPage = 0, LoginPage = 1, ProgressPage = 2, FailedPage = 3, ApplyPage = 4 };

    struct Services
    {
        NodeController& nodes;
        UndoFramework& undo;
        const CommandServices& commands;
    };

    DownloadAndApplyOverridesHelper(const Services& services, const QString& serialNumber,
                                    QWidget* parent = nullptr);
    ~DownloadAndApplyOverridesHelper() override;

    void retranslate() override;

    RemoteArchiveOverrides& overrides() { return *m_overrides; }
    DownloadAndApplyOverridesStartPage* startPage() const { return m_start; }
    NodeLoginPage* loginPage() const { return m_login; }
    DownloadOverridesProgressPage* progressPage() const { return m_progress; }
    DownloadOverridesFailedPage* failedPage() const { return m_failed; }
    ApplyOverridesPage* applyPage() const { return m_apply; }

private:
    void createPages(NodeController& nodes);
    void onStartNext();
    void onLoggedIn();

    // Goes before the pages that read it (the base deletes them later).
    RemoteArchiveOverrides* m_overrides;
    DownloadAndApplyOverridesStartPage* m_start = nullptr;
    NodeLoginPage* m_login = nullptr;
    DownloadOverridesProgressPage* m_progress = nullptr;
    DownloadOverridesFailedPage* m_failed = nullptr;
    ApplyOverridesPage* m_apply = nullptr;
};

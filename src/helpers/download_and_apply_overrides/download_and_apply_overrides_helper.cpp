/*
 * Leads from the start page through a login, if one is needed, to the download and then to the
 * page that applies the overrides or the one that reports failure. A single RemoteArchiveOverrides
 * object carries the state: the pages get it or its watcher, and the helper asks it which page
 * comes next.
 */
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_helper.h"

#include "helpers/download_and_apply_overrides/apply_overrides_page.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_start_page.h"
#include "helpers/download_and_apply_overrides/download_overrides_failed_page.h"
#include "helpers/download_and_apply_overrides/download_overrides_progress_page.h"
#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"
#include "helpers/node_login_page.h"

namespace {

constexpr HelperNavigationMask NextCancel = HelperNavigation::Next | HelperNavigation::Cancel;

} // namespace

// The overrides object is made first because the pages take references to it. The pages must exist
// before retranslate(), which uses m_login without a check.
DownloadAndApplyOverridesHelper::DownloadAndApplyOverridesHelper(const Services& services,
                                                                 const QString& serialNumber, QWidget* parent)
    : HelperWidget(parent),
      m_overrides(new RemoteArchiveOverrides(services.nodes, services.undo, services.commands, serialNumber, this))
{
    setObjectName(QStringLiteral("downloadAndApplyOverridesHelper"));
    createPages(services.nodes);
    showFirstPage();
    retranslate();
}

DownloadAndApplyOverridesHelper::~DownloadAndApplyOverridesHelper()
{
    // A transfer still running stops before the pages go.
    m_overrides->cancel();
}

void DownloadAndApplyOverridesHelper::createPages(NodeController& nodes)
{
    m_start = new DownloadAndApplyOverridesStartPage(*this, m_overrides->watcher());
    m_start->setButtonMask(NextCancel);
    m_start->setNextHandler([this] { onStartNext(); });
    addPage(StartPage, m_start);

    m_login = new NodeLoginPage(*this, nodes);
    m_login->setButtonMask(HelperNavigation::Back | NextCancel);
    // The login page watches the same node as the download, so a login there counts for the node
    // the overrides come from.
    m_login->watcher.setNodeKey(m_overrides->watcher().nodeKey());
    connect(m_login, &NodeLoginPage::authenticated, this, &DownloadAndApplyOverridesHelper::onLoggedIn);
    addPage(LoginPage, m_login);

    m_progress = new DownloadOverridesProgressPage(*this, *m_overrides);
    m_progress->setButtonMask(HelperNavigation::Cancel);
    // The progress page reports only that it is done; success or failure is asked of the overrides
    // object at that moment.
    connect(m_progress, &AbstractHelperProgressPage::complete, this,
            [this] { goToPage(m_overrides->isSucceeded() ? ApplyPage : FailedPage); });
    addPage(ProgressPage, m_progress);

    m_failed = new DownloadOverridesFailedPage(*this, *m_overrides);
    m_failed->setButtonMask(NextCancel);
    // Next on this page means another try: it returns to the progress page, not to the start, so
    // the login question is not asked again.
    m_failed->setNextHandler([this] { goBackToPage(ProgressPage); });
    addPage(FailedPage, m_failed);

    m_apply = new ApplyOverridesPage(*this, *m_overrides);
    m_apply->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(ApplyPage, m_apply);
}

// The login state is checked at the press, not when the pages are made, so a login made meanwhile
// skips the login page.
void DownloadAndApplyOverridesHelper::onStartNext()
{
    goToPage(m_overrides->watcher().isLoggedIn() ? ProgressPage : LoginPage);
}

void DownloadAndApplyOverridesHelper::onLoggedIn()
{
    // The signal may arrive while another page is open; without this check it would pull the user
    // away from there into the download.
    if (getCurrentPage() == m_login)
        goToPage(ProgressPage);
}

void DownloadAndApplyOverridesHelper::retranslate()
{
    setTitle(tr("Download And Apply Overrides"));
    m_login->setSubtitle(tr("You must log in to download the overrides."));
    HelperWidget::retranslate();
}

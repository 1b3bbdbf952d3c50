#include "helpers/download_and_apply_overrides/download_and_apply_overrides_start_page.h"

#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"

DownloadAndApplyOverridesStartPage::DownloadAndApplyOverridesStartPage(HelperWidget& helper,
                                                                       const NodeWatcher& watcher)
    : HelperInfoPage(helper), m_watcher(watcher)
{
    setObjectName(QStringLiteral("downloadAndApplyOverridesStartPage"));
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        refreshTexts();
        emit validityChanged();
    });
}

bool DownloadAndApplyOverridesStartPage::isComplete() const
{
    return m_watcher.isDirectlyConnected();
}

void DownloadAndApplyOverridesStartPage::refreshTexts()
{
    setTitle(isComplete() ? tr("The overrides are ready to be downloaded") : tr("The overrides cannot be downloaded"));
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        setSubtitle(ControllerHelperTexts::noControllerAssigned(m_watcher.typeName()));
    else if (m_watcher.isOnline())
        setSubtitle(tr("Press Download to download the overrides from %1.").arg(m_watcher.displayName()));
    else
        setSubtitle(m_watcher.offlineText());
}

void DownloadAndApplyOverridesStartPage::retranslate()
{
    setNextButtonText(tr("Download"));
    refreshTexts();
}

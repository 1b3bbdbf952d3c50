#include "helpers/download_and_apply_overrides/download_overrides_progress_page.h"

#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"

DownloadOverridesProgressPage::DownloadOverridesProgressPage(HelperWidget& helper, RemoteArchiveOverrides& overrides)
    : ControllerDownloadProgressPage(helper, overrides)
{
    setObjectName(QStringLiteral("downloadOverridesProgressPage"));
}

QString DownloadOverridesProgressPage::progressTitle() const
{
    return tr("Dowloading overrides");
}

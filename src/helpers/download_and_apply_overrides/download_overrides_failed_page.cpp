#include "helpers/download_and_apply_overrides/download_overrides_failed_page.h"

#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"

DownloadOverridesFailedPage::DownloadOverridesFailedPage(HelperWidget& helper,
                                                         const RemoteArchiveOverrides& overrides)
    : ControllerDownloadFailedPage(helper, overrides)
{
    setObjectName(QStringLiteral("downloadOverridesFailedPage"));
}

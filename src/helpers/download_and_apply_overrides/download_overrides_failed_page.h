#pragma once

// Why the overrides download failed, with "Retry".

#include "helpers/controller_download_failed_page.h"

class RemoteArchiveOverrides;

class DownloadOverridesFailedPage : public ControllerDownloadFailedPage
{
    Q_OBJECT

public:
    DownloadOverridesFailedPage(HelperWidget& helper, const RemoteArchiveOverrides& overrides);
};

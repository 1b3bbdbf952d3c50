#pragma once

// Why the project download failed, with "Retry" into the same path.

#include "helpers/controller_download_failed_page.h"

class DownloadProjectHelperModel;

class DownloadProjectFailedPage : public ControllerDownloadFailedPage
{
    Q_OBJECT

public:
    DownloadProjectFailedPage(HelperWidget& helper, const DownloadProjectHelperModel& model);
};

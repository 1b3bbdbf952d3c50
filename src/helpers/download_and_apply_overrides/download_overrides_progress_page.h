#pragma once

// The overrides download while the user watches: "Dowloading overrides"
// with the bytes received.

#include "helpers/controller_download_progress_page.h"

class RemoteArchiveOverrides;

class DownloadOverridesProgressPage : public ControllerDownloadProgressPage
{
    Q_OBJECT

public:
    DownloadOverridesProgressPage(HelperWidget& helper, RemoteArchiveOverrides& overrides);

protected:
    QString progressTitle() const override;
};

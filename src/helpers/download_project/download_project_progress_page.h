#pragma once

// The project download while the user watches: "Downloading the project
// from" the controller, with the bytes received. Back and Cancel abort the
// transfer; nothing is written to the path then.

#include "helpers/controller_download_progress_page.h"

class DownloadProjectHelperModel;

class DownloadProjectProgressPage : public ControllerDownloadProgressPage
{
    Q_OBJECT

public:
    DownloadProjectProgressPage(HelperWidget& helper, DownloadProjectHelperModel& model);

protected:
    QString progressTitle() const override;
};

#include "helpers/download_project/download_project_progress_page.h"

#include "helpers/download_project/download_project_helper_model.h"

DownloadProjectProgressPage::DownloadProjectProgressPage(HelperWidget& helper, DownloadProjectHelperModel& model)
    : ControllerDownloadProgressPage(helper, model)
{
    setObjectName(QStringLiteral("downloadProjectProgressPage"));
}

QString DownloadProjectProgressPage::progressTitle() const
{
    return tr("Downloading the project from %1...").arg(download().watcher().nodeKey().getSerialNumber());
}

#include "helpers/download_project/download_project_failed_page.h"

#include "helpers/download_project/download_project_helper_model.h"

DownloadProjectFailedPage::DownloadProjectFailedPage(HelperWidget& helper, const DownloadProjectHelperModel& model)
    : ControllerDownloadFailedPage(helper, model)
{
    setObjectName(QStringLiteral("downloadProjectFailedPage"));
}

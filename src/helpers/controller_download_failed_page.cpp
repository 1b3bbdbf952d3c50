#include "helpers/controller_download_failed_page.h"

#include "helpers/controller_download_model.h"

ControllerDownloadFailedPage::ControllerDownloadFailedPage(HelperWidget& helper,
                                                           const ControllerDownloadModel& download)
    : HelperInfoPage(helper), m_download(download)
{
}

void ControllerDownloadFailedPage::retranslate()
{
    setNextButtonText(tr("Retry"));
    setTitle(tr("The download failed."));
    setSubtitle(m_download.errorText());
}

void ControllerDownloadFailedPage::onActivated()
{
    setSubtitle(m_download.errorText());
}

#pragma once

// Why a download from a controller failed, with "Retry".

#include "helpers/helper_info_page.h"

class ControllerDownloadModel;

class ControllerDownloadFailedPage : public HelperInfoPage
{
    Q_OBJECT

public:
    ControllerDownloadFailedPage(HelperWidget& helper, const ControllerDownloadModel& download);

    void retranslate() override;
    void onActivated() override;

private:
    const ControllerDownloadModel& m_download;
};

#pragma once

// Where the downloaded project goes: a file path to save to. Going on
// gives the path the project file extension unless it has it exactly, asks
// before an existing file is overwritten, and remembers the path for the
// next download.

#include "helpers/helper_file_browser_page.h"

class DownloadProjectHelperModel;

class DownloadProjectSavePathPage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    static constexpr const char* SettingsKey = "File/LastProjectDownload";

    DownloadProjectSavePathPage(DialogService& dialogs, HelperWidget& helper, DownloadProjectHelperModel& model);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

private:
    DownloadProjectHelperModel& m_model;
};

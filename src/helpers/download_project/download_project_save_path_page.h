#pragma once

// Where the downloaded project goes: a file path to save to. Going on
// gives the path the project file extension unless it has it exactly, asks
// before an existing file is overwritten, and remembers the path for the
// next download.

#include "helpers/helper_file_browser_page.h"

class DownloadProjectHelperModel;
class VersionedSettings;

class DownloadProjectSavePathPage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    static constexpr const char* SettingsKey = "File/LastProjectDownload";

    // The path is remembered in settings.
    DownloadProjectSavePathPage(DialogService& dialogs, HelperWidget& helper, DownloadProjectHelperModel& model,
                                VersionedSettings& settings);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

private:
    DownloadProjectHelperModel& m_model;
    VersionedSettings& m_settings;
};

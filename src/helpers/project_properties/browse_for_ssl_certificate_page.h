#pragma once

// "Select a certificate": the PEM file that is to become the web server's
// certificate. Import examines the file and refuses one that cannot be used
// with a notice, before anything is copied; a usable one becomes the
// editor's pending path and is remembered as the last imported file.

#include "helpers/helper_file_browser_page.h"

class VersionedSettings;
class WebInterfacePropertiesEditor;

class BrowseForSslCertificatePage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    static const char* const settingsKey;

    // The last imported file is remembered in settings.
    BrowseForSslCertificatePage(DialogService& dialogs, HelperWidget& helper, WebInterfacePropertiesEditor& editor,
                                VersionedSettings& settings);

    void retranslate() override;
    void onActivated() override;
    // Import: true when the chosen file became the pending certificate;
    // otherwise the notice says why and the page stays.
    bool importChosen();

private:
    WebInterfacePropertiesEditor& m_editor;
    VersionedSettings& m_settings;
};

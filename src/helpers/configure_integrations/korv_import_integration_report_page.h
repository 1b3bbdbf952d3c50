#pragma once

// "Browse for Brisad integration report": the step of "Configure
// Integration" on which the user picks the partner's integration report.
// The preview below the path field lists the report's errors as they are
// found (and again whenever the file changes on disk); the page is complete
// only with a report that parsed without error. The path is remembered when
// the page is left other than by Cancel or Home. The page only checks the
// report: its configuration is offered to a host, not imported.

#include "helpers/helper_file_browser_page.h"
#include "partner_integration/korv_integration_configuration.h"

class DialogService;
class KorvIntegrationReportPreviewWidget;
class VersionedSettings;

class KorvImportIntegrationReportPage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    static const char* const settingsKey;

    // The path is remembered in settings.
    KorvImportIntegrationReportPage(DialogService& dialogs, HelperWidget& helper, VersionedSettings& settings);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    void styleChanged() override;

    KorvIntegrationReportPreviewWidget* preview() const { return m_preview; }
    // The entries of the report now shown.
    KorvIntegration::Configuration configuration() const;

private:
    void createPreview();

    VersionedSettings& m_settings;
    KorvIntegrationReportPreviewWidget* m_preview = nullptr;
};

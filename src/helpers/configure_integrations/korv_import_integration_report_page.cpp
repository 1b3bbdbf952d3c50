#include "helpers/configure_integrations/korv_import_integration_report_page.h"

#include "helpers/configure_integrations/korv_integration_report_preview_widget.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QSignalBlocker>

const char* const KorvImportIntegrationReportPage::settingsKey = "File/LastKorvIntegrationReport";

KorvImportIntegrationReportPage::KorvImportIntegrationReportPage(DialogService& dialogs, HelperWidget& helper,
                                                                 VersionedSettings& settings)
    : HelperFileBrowserPage(dialogs, helper)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("korvImportIntegrationReportPage"));
    setMode(0);
    createPreview();
    retranslate();
}

void KorvImportIntegrationReportPage::createPreview()
{
    m_preview = new KorvIntegrationReportPreviewWidget(this);
    connect(m_preview, &KorvIntegrationReportPreviewWidget::validityChanged, this, &HelperPage::validityChanged);
    setPreviewWidget(m_preview);
}

void KorvImportIntegrationReportPage::retranslate()
{
    setTitle(tr("Browse for Brisad integration report"));
    setDialogTitle(tr("Select a report"));
    setNameFilters({tr("CSV document (*.csv)")});
}

bool KorvImportIntegrationReportPage::isComplete() const
{
    return m_preview && m_preview->isValid();
}

void KorvImportIntegrationReportPage::onActivated()
{
    setPath(m_settings.value(QString::fromLatin1(settingsKey), QVariant()).toString());
}

bool KorvImportIntegrationReportPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel || reason == HelperLeaveReason::Home) {
        const QSignalBlocker blocker(this);
        setPath(QString());
        m_preview->clear();
    } else {
        m_settings.setValue(QString::fromLatin1(settingsKey), path());
    }
    return true;
}

void KorvImportIntegrationReportPage::styleChanged()
{
    m_preview->updateIcon();
}

KorvIntegration::Configuration KorvImportIntegrationReportPage::configuration() const
{
    return KorvIntegration::Configuration(m_preview->parser().entries());
}

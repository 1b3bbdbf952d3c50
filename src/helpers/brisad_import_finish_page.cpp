/*
 * Gives the shared result page its title, chosen by whether the import succeeded.
 */
#include "helpers/brisad_import_finish_page.h"

BrisadImportFinishPage::BrisadImportFinishPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model)
    : BrisadResultPage(helper, model)
{
    setObjectName(QStringLiteral("brisadImportFinishPage"));
    // titleText() resolves to this class's override only once the base constructor has finished.
    retranslate();
}

QString BrisadImportFinishPage::titleText() const
{
    return success() ? tr("Successfully imported configuration") : tr("Failed to import configuration");
}

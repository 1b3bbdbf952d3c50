/*
 * Builds the result page's title from the serial the model holds at each titleText() call, so no
 * copy is kept here.
 */
#include "helpers/brisad_pairing_finish_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"

BrisadPairingFinishPage::BrisadPairingFinishPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model)
    : BrisadResultPage(helper, model)
{
    setObjectName(QStringLiteral("brisadPairingFinishPage"));
    retranslate();
}

QString BrisadPairingFinishPage::titleText() const
{
    return tr("Processor (%1)").arg(m_model.processorSerial());
}

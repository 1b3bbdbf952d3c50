/*
 * Holds the last outcome and refreshes the page from it; isComplete() also depends on the
 * controller, so changes of its status are passed on as validityChanged.
 */
#include "helpers/brisad_result_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"

BrisadResultPage::BrisadResultPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model)
    : HelperInfoPage(helper), m_model(model)
{
    connect(&m_model, &BrisadProcessorIntegrationHelperModel::controllerOnlineStatusChanged, this,
            &HelperPage::validityChanged);
}

void BrisadResultPage::retranslate()
{
    setTitle(titleText());
}

bool BrisadResultPage::isComplete() const
{
    return m_success || m_model.controllerOnline();
}

void BrisadResultPage::onActivated()
{
    // The title comes from a pure virtual function, which the base constructor cannot call, so it
    // is set from here and from setResult().
    retranslate();
}

void BrisadResultPage::setResult(bool success, const QString& text)
{
    if (success != m_success) {
        m_success = success;
        emit validityChanged();
    }
    setSubtitle(text);
    retranslate();
}

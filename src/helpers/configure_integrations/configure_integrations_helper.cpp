#include "helpers/configure_integrations/configure_integrations_helper.h"

#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"
#include "helpers/configure_integrations/integration_protocols_page.h"
#include "helpers/helper_undo_manager.h"
#include "models/integration_meta_data.h"

#include <memory>

ConfigureIntegrationsHelper::ConfigureIntegrationsHelper(const Services& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
{
    setObjectName(QStringLiteral("configureIntegrationsHelper"));
    createPages(services);
    retranslate();
    goToPage(ProtocolsPage);
}

ConfigureIntegrationsHelper::~ConfigureIntegrationsHelper() = default;

void ConfigureIntegrationsHelper::retranslate()
{
    setTitle(tr("Configure Integration"));
    if (undoManager())
        undoManager()->text = tr("Configure Integration");
    HelperWidget::retranslate();
}

void ConfigureIntegrationsHelper::createPages(const Services& services)
{
    const HelperNavigationMask finishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
    m_protocols = new IntegrationProtocolsPage(services.metaData, services.undo, services.developerMode, *this);
    m_protocols->setButtonMask(finishCancel);
    addPage(ProtocolsPage, m_protocols);
    connect(m_protocols, &IntegrationProtocolsPage::activated, this, &ConfigureIntegrationsHelper::openProtocol);

    m_simpleEthernetApi = new ConfigureSimpleEthernetApiPage(services.undo, services.commands, *this);
    m_simpleEthernetApi->setButtonMask(finishCancel);
    returnToCards(*m_simpleEthernetApi);
    addPage(SimpleEthernetApiPage, m_simpleEthernetApi);

    m_ethernetOutput = new ConfigureEthernetOutputIntegrationPage(services.undo, services.spaces, *this);
    m_ethernetOutput->setButtonMask(finishCancel);
    returnToCards(*m_ethernetOutput);
    addPage(EthernetOutputPage, m_ethernetOutput);
}

void ConfigureIntegrationsHelper::returnToCards(HelperPage& page)
{
    const auto back = [this] {
        goBackToPage(ProtocolsPage);
        return false;
    };
    page.setFinishHandler(back);
    page.setCancelHandler(back);
}

void ConfigureIntegrationsHelper::openProtocol(int protocol)
{
    switch (protocol) {
    case IntegrationMetaData::SimpleEthernetApi: goToPage(SimpleEthernetApiPage); break;
    case IntegrationMetaData::EthernetOutput: goToPage(EthernetOutputPage); break;
    // DALI, the partner processor and MQTT get their pages later; their
    // cards open nothing until then.
    default: break;
    }
}

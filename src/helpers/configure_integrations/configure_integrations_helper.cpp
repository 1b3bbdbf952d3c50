#include "helpers/configure_integrations/configure_integrations_helper.h"

#include "appengine/services/vesko_services.h"
#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"
#include "helpers/configure_integrations/configure_korv_integration_page.h"
#include "helpers/configure_integrations/configure_mqtt_integration_page.h"
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"
#include "helpers/configure_integrations/integration_protocols_page.h"
#include "helpers/helper_undo_manager.h"
#include "models/integration_meta_data.h"

#include <memory>

ConfigureIntegrationsHelper::ConfigureIntegrationsHelper(const Services& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.services.undoFramework()), parent)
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
    VeskoServices& application = services.services;
    UndoFramework& undo = application.undoFramework();
    const HelperNavigationMask finishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
    m_protocols = new IntegrationProtocolsPage(services.metaData, undo, application.developerMode(), *this);
    m_protocols->setButtonMask(finishCancel);
    addPage(ProtocolsPage, m_protocols);
    connect(m_protocols, &IntegrationProtocolsPage::activated, this, &ConfigureIntegrationsHelper::openProtocol);

    m_simpleEthernetApi = new ConfigureSimpleEthernetApiPage(undo, application.commandServices(), *this);
    m_simpleEthernetApi->setButtonMask(finishCancel);
    returnToCards(*m_simpleEthernetApi);
    addPage(SimpleEthernetApiPage, m_simpleEthernetApi);

    m_korv = new ConfigureKorvIntegrationPage(undo, *this);
    m_korv->setButtonMask(finishCancel);
    returnToCards(*m_korv);
    addPage(KorvPage, m_korv);

    m_mqtt = new ConfigureMqttIntegrationPage(application, *this);
    m_mqtt->setButtonMask(finishCancel);
    returnToCards(*m_mqtt);
    addPage(MqttPage, m_mqtt);

    m_ethernetOutput = new ConfigureEthernetOutputIntegrationPage(application, services.spaces, *this);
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
    case IntegrationMetaData::BrisadConfiguration: goToPage(KorvPage); break;
    case IntegrationMetaData::MqttIntegration: goToPage(MqttPage); break;
    case IntegrationMetaData::EthernetOutput: goToPage(EthernetOutputPage); break;
    // DALI gets its page later; its card opens nothing until then.
    default: break;
    }
}

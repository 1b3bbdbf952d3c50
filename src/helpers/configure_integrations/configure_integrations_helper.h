#pragma once

// "Configure Integration": the step-by-step dialog in which the user picks the
// project's active integration protocol on its cards and edits the settings
// of the Simple Ethernet API, MQTT and Ethernet Output integrations. A settings
// page's finish commits it and returns to the cards, its cancel discards it
// (after asking when there are edits) and returns; only the cards page closes
// the dialog. Every edit made while it runs becomes one undo step on Finish
// and is reverted on Cancel, after "Discard all changes made?".

#include "helpers/helper_widget.h"

class ConfigureEthernetOutputIntegrationPage;
class ConfigureKorvIntegrationPage;
class ConfigureMqttIntegrationPage;
class ConfigureSimpleEthernetApiPage;
class IntegrationMetaData;
class IntegrationProtocolsPage;
class SpaceMetaData;
class VeskoServices;

class ConfigureIntegrationsHelper : public HelperWidget
{
    Q_OBJECT

public:
    // The pages by id; the DALI page is not offered yet, so its card opens
    // nothing.
    enum Page : HelperPageId {
        ProtocolsPage = 0,
        SimpleEthernetApiPage = 1,
        DaliPage = 2,
        KorvPage = 3,
        MqttPage = 9,
        EthernetOutputPage = 10,
    };

    // The application's services (undo framework, command services,
    // developer mode), the integration summaries and the spaces' order and
    // colours; all outlive the helper.
    struct Services
    {
        VeskoServices& services;
        IntegrationMetaData& metaData;
        SpaceMetaData& spaces;
    };

    explicit ConfigureIntegrationsHelper(const Services& services, QWidget* parent = nullptr);
    ~ConfigureIntegrationsHelper() override;

    void retranslate() override;

    IntegrationProtocolsPage* protocolsPage() const { return m_protocols; }
    ConfigureSimpleEthernetApiPage* simpleEthernetApiPage() const { return m_simpleEthernetApi; }
    ConfigureMqttIntegrationPage* mqttPage() const { return m_mqtt; }
    ConfigureKorvIntegrationPage* korvPage() const { return m_korv; }
    ConfigureEthernetOutputIntegrationPage* ethernetOutputPage() const { return m_ethernetOutput; }

    // The settings page of a protocol number; others are ignored.
    void openProtocol(int protocol);

private:
    void createPages(const Services& services);
    // A settings page's finish and cancel return to the cards and keep the
    // dialog open.
    void returnToCards(HelperPage& page);

    IntegrationProtocolsPage* m_protocols = nullptr;
    ConfigureSimpleEthernetApiPage* m_simpleEthernetApi = nullptr;
    ConfigureMqttIntegrationPage* m_mqtt = nullptr;
    ConfigureKorvIntegrationPage* m_korv = nullptr;
    ConfigureEthernetOutputIntegrationPage* m_ethernetOutput = nullptr;
};

#pragma once

// "Configure Integration": the step-by-step dialog in which the user picks the
// project's active integration protocol on its cards and edits the settings
// of the Simple Ethernet API, MQTT and Ethernet Output integrations, and
// pairs a partner processor (choose it, type its one-time password, follow
// the pairing to its outcome); a successful pairing is stored at once. The
// partner's integration report can be chosen and checked. A settings
// page's finish commits it and returns to the cards, its cancel discards it
// (after asking when there are edits) and returns; only the cards page closes
// the dialog. Every edit made while it runs becomes one undo step on Finish
// and is reverted on Cancel, after "Discard all changes made?".

#include "commands/command_services.h"
#include "helpers/helper_widget.h"

class BrisadCommsManager;
class BrisadOneTimePasswordSelectionPage;
class BrisadPairingFinishPage;
class BrisadPairingProgressPage;
class BrisadProcessorIntegrationHelperModel;
class BrisadProcessorIntegrationModel;
class BrisadProcessorSelectionPage;
class ConfigureDaliIntegrationPage;
class ConfigureEthernetOutputIntegrationPage;
class KorvPairingResult;
class QAbstractItemModel;
class ConfigureKorvIntegrationPage;
class ConfigureMqttIntegrationPage;
class DialogService;
class KorvImportIntegrationReportPage;
class ConfigureSimpleEthernetApiPage;
class IntegrationMetaData;
class IntegrationProtocolsPage;
class SpaceMetaData;
class VersionedSettings;
class NodeController;
class UndoFramework;

class ConfigureIntegrationsHelper : public HelperWidget
{
    Q_OBJECT

public:
    // The pages by id.
    enum Page : HelperPageId {
        ProtocolsPage = 0,
        SimpleEthernetApiPage = 1,
        DaliPage = 2,
        KorvPage = 3,
        ReportPage = 4,
        ProcessorSelectionPage = 5,
        OneTimePasswordPage = 6,
        PairingProgressPage = 7,
        PairingFinishPage = 8,
        MqttPage = 9,
        EthernetOutputPage = 10,
    };

    // The undo framework with what its commands are handed, the controllers
    // a processor is paired through, whether the program runs for its
    // developers, the integration summaries and the spaces' order and
    // colours; all outlive the helper.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        NodeController& nodes;
        bool developerMode;
        IntegrationMetaData& metaData;
        SpaceMetaData& spaces;
        // Where the report page remembers the last report.
        VersionedSettings& settings;
        // The partner proxy's connection and its processor list; without
        // them "Connect Processor" offers nothing.
        BrisadCommsManager* comms = nullptr;
        BrisadProcessorIntegrationModel* processors = nullptr;
        // The file dialogs of the report page; without them "Refresh KORV
        // configuration" opens nothing.
        DialogService* dialogs = nullptr;
        // The spaces, tag sets and universes (the universe proxy model) the
        // DALI page maps groups to; without all three the DALI card opens
        // nothing.
        QAbstractItemModel* spaceModel = nullptr;
        QAbstractItemModel* tagSets = nullptr;
        QAbstractItemModel* universes = nullptr;
    };

    explicit ConfigureIntegrationsHelper(const Services& services, QWidget* parent = nullptr);
    ~ConfigureIntegrationsHelper() override;

    void retranslate() override;

    IntegrationProtocolsPage* protocolsPage() const { return m_protocols; }
    ConfigureSimpleEthernetApiPage* simpleEthernetApiPage() const { return m_simpleEthernetApi; }
    ConfigureMqttIntegrationPage* mqttPage() const { return m_mqtt; }
    ConfigureKorvIntegrationPage* korvPage() const { return m_korv; }
    KorvImportIntegrationReportPage* reportPage() const { return m_report; }
    BrisadProcessorIntegrationHelperModel* pairingModel() const { return m_pairing; }
    BrisadProcessorSelectionPage* processorSelectionPage() const { return m_processorSelection; }
    BrisadOneTimePasswordSelectionPage* oneTimePasswordPage() const { return m_oneTimePassword; }
    BrisadPairingProgressPage* pairingProgressPage() const { return m_pairingProgress; }
    BrisadPairingFinishPage* pairingFinishPage() const { return m_pairingFinish; }
    ConfigureEthernetOutputIntegrationPage* ethernetOutputPage() const { return m_ethernetOutput; }
    ConfigureDaliIntegrationPage* daliPage() const { return m_dali; }

    // The settings page of a protocol number; others are ignored.
    void openProtocol(int protocol);

private:
    void createPages(const Services& services);
    // A settings page's finish and cancel return to the cards and keep the
    // dialog open.
    void returnToCards(HelperPage& page);
    void createReportPage(const Services& services);
    void createDaliPage(const Services& services);
    void createPairingPages(const Services& services);
    // The pairing's steps: by the checked processor's type, starting it, and
    // its outcome.
    void processorStep();
    void connectStep();
    void completionStep(const KorvPairingResult& result);
    void showPairingResult(bool success, const QString& text);
    void onPageChanged(HelperPageId id);

    IntegrationProtocolsPage* m_protocols = nullptr;
    ConfigureSimpleEthernetApiPage* m_simpleEthernetApi = nullptr;
    ConfigureMqttIntegrationPage* m_mqtt = nullptr;
    ConfigureKorvIntegrationPage* m_korv = nullptr;
    KorvImportIntegrationReportPage* m_report = nullptr;
    BrisadProcessorIntegrationHelperModel* m_pairing = nullptr;
    BrisadProcessorSelectionPage* m_processorSelection = nullptr;
    BrisadOneTimePasswordSelectionPage* m_oneTimePassword = nullptr;
    BrisadPairingProgressPage* m_pairingProgress = nullptr;
    BrisadPairingFinishPage* m_pairingFinish = nullptr;
    ConfigureEthernetOutputIntegrationPage* m_ethernetOutput = nullptr;
    ConfigureDaliIntegrationPage* m_dali = nullptr;
};

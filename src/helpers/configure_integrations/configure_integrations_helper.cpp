/*
 * Assembles the dialog's pages and decides how the user moves between them. The cards page sends a
 * protocol number to openProtocol, and the settings pages return to the cards through shared
 * handlers. Pairing is a chain of its own: choosing a processor leads to the password page or
 * straight to connecting, then to the progress page if the outcome is still pending, and ends on
 * the finish page. Report, pairing and DALI pages exist only when their services were given, so
 * their pointers can be null. Page changes also open and close the controller connection that
 * pairing uses.
 */
#include "helpers/configure_integrations/configure_integrations_helper.h"

#include "helpers/brisad_one_time_password_selection_page.h"
#include "helpers/brisad_pairing_finish_page.h"
#include "helpers/brisad_pairing_progress_page.h"
#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/brisad_processor_selection_page.h"
#include "helpers/configure_integrations/configure_dali_integration_page.h"
#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"
#include "helpers/configure_integrations/configure_korv_integration_page.h"
#include "helpers/configure_integrations/configure_mqtt_integration_page.h"
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"
#include "helpers/configure_integrations/integration_protocols_page.h"
#include "helpers/configure_integrations/korv_import_integration_report_page.h"
#include "helpers/helper_undo_manager.h"
#include "models/integration_meta_data.h"
#include "partner_integration/korv_pairing.h"

#include <QLineEdit>

#include <memory>

// The pages have to be registered before goToPage can show the first one, and they exist by the
// time the texts are set.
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
    UndoFramework& undo = services.undo;
    const HelperNavigationMask finishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
    // The one page here that gets no finish or cancel handler of its own; those two actions stay
    // with the base class.
    m_protocols = new IntegrationProtocolsPage(services.metaData, undo, services.developerMode, *this);
    m_protocols->setButtonMask(finishCancel);
    addPage(ProtocolsPage, m_protocols);
    connect(m_protocols, &IntegrationProtocolsPage::activated, this, &ConfigureIntegrationsHelper::openProtocol);

    m_simpleEthernetApi = new ConfigureSimpleEthernetApiPage(undo, services.commands, *this);
    m_simpleEthernetApi->setButtonMask(finishCancel);
    returnToCards(*m_simpleEthernetApi);
    addPage(SimpleEthernetApiPage, m_simpleEthernetApi);

    m_korv = new ConfigureKorvIntegrationPage(undo, *this);
    m_korv->setButtonMask(finishCancel);
    returnToCards(*m_korv);
    addPage(KorvPage, m_korv);
    // Has to follow the creation of m_korv, as the report and pairing pages connect to its
    // signals.
    createReportPage(services);
    createPairingPages(services);
    createDaliPage(services);

    m_mqtt = new ConfigureMqttIntegrationPage(undo, *this);
    m_mqtt->setButtonMask(finishCancel);
    returnToCards(*m_mqtt);
    addPage(MqttPage, m_mqtt);

    m_ethernetOutput = new ConfigureEthernetOutputIntegrationPage(undo, services.spaces, *this);
    m_ethernetOutput->setButtonMask(finishCancel);
    returnToCards(*m_ethernetOutput);
    addPage(EthernetOutputPage, m_ethernetOutput);
}

// The handler does the navigation itself and returns false, so that the helper does not go on to
// finish or cancel as a whole.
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
    case IntegrationMetaData::DaliIntegration:
        // The one target here that can be missing: createDaliPage leaves m_dali null when it lacks
        // a model.
        if (m_dali)
            goToPage(DaliPage);
        break;
    default: break;
    }
}

void ConfigureIntegrationsHelper::createDaliPage(const Services& services)
{
    // The page takes its models by reference, so all three pointers must be set before they are
    // dereferenced.
    if (!services.spaceModel || !services.tagSets || !services.universes)
        return;
    m_dali = new ConfigureDaliIntegrationPage(*this, services.undo,
                                              {*services.spaceModel, *services.tagSets, *services.universes});
    m_dali->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    returnToCards(*m_dali);
    addPage(DaliPage, m_dali);
}

// Without file dialogs neither the page nor the connection is made, and importRequested has no
// effect here.
void ConfigureIntegrationsHelper::createReportPage(const Services& services)
{
    if (!services.dialogs)
        return;
    m_report = new KorvImportIntegrationReportPage(*services.dialogs, *this, services.settings);
    m_report->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    // Leads back to the partner's page, from which the report was opened, not to the cards.
    const auto backToPartner = [this] {
        goBackToPage(KorvPage);
        return false;
    };
    m_report->setFinishHandler(backToPartner);
    m_report->setCancelHandler(backToPartner);
    addPage(ReportPage, m_report);
    connect(m_korv, &ConfigureKorvIntegrationPage::importRequested, this, [this] { goToPage(ReportPage); });
}

void ConfigureIntegrationsHelper::createPairingPages(const Services& services)
{
    // Both are needed. Without them m_pairing and its four pages stay null, and connectRequested
    // is left unconnected.
    if (!services.comms || !services.processors)
        return;
    m_pairing = new BrisadProcessorIntegrationHelperModel(
        {services.nodes, *services.comms, services.processors, services.undo, services.commands}, this);
    connect(m_pairing, &BrisadProcessorIntegrationHelperModel::processorPairingCompleted, this,
            [this](const KorvPairingResult& result) {
                // Only the pairing this helper is waiting for moves it on; a
                // late outcome after the user went elsewhere changes nothing.
                if (getCurrentPage() == m_pairingProgress)
                    completionStep(result);
            });
    connect(m_korv, &ConfigureKorvIntegrationPage::connectRequested, this, [this] { goToPage(ProcessorSelectionPage); });
    const auto backToPartner = [this] {
        goBackToPage(KorvPage);
        return false;
    };

    m_processorSelection = new BrisadProcessorSelectionPage(*this, true, *m_pairing);
    m_processorSelection->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    // Next does not simply advance to the following page; processorStep chooses the target by
    // device type.
    m_processorSelection->setNextHandler([this] { processorStep(); });
    m_processorSelection->setCancelHandler(backToPartner);
    addPage(ProcessorSelectionPage, m_processorSelection);

    m_oneTimePassword = new BrisadOneTimePasswordSelectionPage(*this, *m_pairing);
    m_oneTimePassword->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_oneTimePassword->setNextHandler([this] { connectStep(); });
    m_oneTimePassword->setCancelHandler(backToPartner);
    addPage(OneTimePasswordPage, m_oneTimePassword);

    m_pairingProgress = new BrisadPairingProgressPage(*this, *m_pairing);
    // There is no Next here: the user can only cancel, and otherwise the pairing's outcome moves
    // the helper on.
    m_pairingProgress->setButtonMask(HelperNavigation::Cancel);
    m_pairingProgress->setCancelHandler(backToPartner);
    addPage(PairingProgressPage, m_pairingProgress);

    m_pairingFinish = new BrisadPairingFinishPage(*this, *m_pairing);
    // Offers Finish alone, as the attempt is over and there is nothing left to cancel.
    m_pairingFinish->setButtonMask(HelperNavigation::Finish);
    m_pairingFinish->setFinishHandler(backToPartner);
    addPage(PairingFinishPage, m_pairingFinish);

    connect(this, &HelperWidget::pageChanged, this, &ConfigureIntegrationsHelper::onPageChanged);
}

// Keeps one controller connection across the pairing steps. Page 5 opens it, pages 6 and 7 leave
// it as it is, and any other page closes it, whether reached by Cancel (3) or with a result (8).
void ConfigureIntegrationsHelper::onPageChanged(HelperPageId id)
{
    if (!m_pairing || id == OneTimePasswordPage || id == PairingProgressPage)
        return;
    if (id == ProcessorSelectionPage)
        m_pairing->connectToController();
    else
        m_pairing->disconnectFromController();
}

// A TeskHub needs its password typed first, while an IlveraProcessor is connected at once without
// one. Any other type, including no usable choice, returns to the partner's page.
void ConfigureIntegrationsHelper::processorStep()
{
    switch (m_processorSelection->checkedProcessorDeviceType()) {
    case Korv::NodeDeviceType::TeskHub: goToPage(OneTimePasswordPage); break;
    case Korv::NodeDeviceType::IlveraProcessor: connectStep(); break;
    default: goBackToPage(KorvPage); break;
    }
}

// Reached from the password page or directly from processorStep. Only in the first case is the
// field read, so text left from an earlier attempt is not sent for a processor that needs none.
void ConfigureIntegrationsHelper::connectStep()
{
    // The password goes straight to the proxy and its field is emptied at
    // once; it is kept nowhere else.
    const QString password = getCurrentPage() == m_oneTimePassword ? m_oneTimePassword->password() : QString();
    if (m_oneTimePassword)
        m_oneTimePassword->passwordEdit()->clear();
    // PairingStarted leaves the outcome to processorPairingCompleted, which is heeded only while
    // the progress page is current. The other results are final and go straight to the finish
    // page.
    switch (m_pairing->connectProcessor(true, password)) {
    case BrisadProcessorIntegrationHelperModel::PairingStarted: goToPage(PairingProgressPage); break;
    case BrisadProcessorIntegrationHelperModel::Connected:
        // Settled at once with credentials already held: that is a success.
        showPairingResult(true, tr("Connection established successfully"));
        break;
    default: showPairingResult(false, tr("Unable to connect - Error starting connection process")); break;
    }
}

// Handles the outcome of a pairing that was still pending; one settled at once is reported by
// connectStep instead.
void ConfigureIntegrationsHelper::completionStep(const KorvPairingResult& result)
{
    if (result.isError())
        showPairingResult(false, tr("Unable to connect. %1").arg(result.errorMessage()));
    else
        showPairingResult(true, tr("Connection established successfully"));
}

void ConfigureIntegrationsHelper::showPairingResult(bool success, const QString& text)
{
    // Set before the page is shown, so that it does not appear with the result of an earlier
    // attempt. Showing it also makes onPageChanged close the controller connection.
    m_pairingFinish->setResult(success, text);
    goToPage(PairingFinishPage);
}

/*
 * Leads through four pages that share one model. Next on the controller page connects to the
 * proxy, and Finish on the processor page asks the model to connect the processor. That either
 * ends the helper at once or starts a pairing and moves to the progress page. The pairing's result
 * comes back by signal and is shown on the finish page, from which Next starts another attempt.
 */
#include "helpers/brisad_processor_integration/brisad_processor_integration_helper.h"

#include "helpers/brisad_processor_integration/brisad_controller_selection_page.h"
#include "helpers/brisad_pairing_finish_page.h"
#include "helpers/brisad_pairing_progress_page.h"
#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/brisad_processor_selection_page.h"
#include "helpers/helper_undo_manager.h"
#include "partner_integration/korv_pairing.h"

#include <memory>

BrisadProcessorIntegrationHelper::BrisadProcessorIntegrationHelper(const Services& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
{
    setObjectName(QStringLiteral("brisadProcessorIntegrationHelper"));
    // Comes before the pages, since each of them is handed a reference to it.
    m_model = new BrisadProcessorIntegrationHelperModel(
        {services.nodes, services.comms, &services.processors, services.undo, services.commands}, this);
    m_controllerPage =
        new BrisadControllerSelectionPage(*this, false, services.nodes, services.beacon, services.devices, *m_model);
    m_controllerPage->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    addPage(ControllerPage, m_controllerPage);
    m_processorPage = new BrisadProcessorSelectionPage(*this, false, *m_model);
    // There is no Next here: Finish leads to canFinish(), which decides whether a pairing is
    // needed first.
    m_processorPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(ProcessorPage, m_processorPage);
    m_progressPage = new BrisadPairingProgressPage(*this, *m_model);
    m_progressPage->setButtonMask(HelperNavigation::Cancel);
    addPage(ProgressPage, m_progressPage);
    m_finishPage = new BrisadPairingFinishPage(*this, *m_model);
    m_finishPage->setButtonMask(HelperNavigation::Cancel);
    addPage(FinishPage, m_finishPage);
    connect(m_processorPage, &BrisadProcessorSelectionPage::changeControllerRequested, this,
            [this] { goBackToPage(ControllerPage); });
    connect(m_model, &BrisadProcessorIntegrationHelperModel::processorPairingCompleted, this,
            &BrisadProcessorIntegrationHelper::onProcessorPairingCompleted);
    // Has to follow the creation of the pages, because retranslate() sets button texts on two of
    // them.
    retranslate();
}

BrisadProcessorIntegrationHelper::~BrisadProcessorIntegrationHelper() = default;

void BrisadProcessorIntegrationHelper::retranslate()
{
    setTitle(tr("Configure Paired Brisad processor"));
    if (undoManager())
        undoManager()->text = tr("Configure Paired Brisad processor");
    m_finishPage->setNextButtonText(tr("Retry"));
    m_processorPage->setFinishButtonText(tr("Commit"));
    HelperWidget::retranslate();
}

std::optional<HelperPageId> BrisadProcessorIntegrationHelper::currentId() const
{
    return getCurrentPage() ? pageId(getCurrentPage()) : std::nullopt;
}

bool BrisadProcessorIntegrationHelper::start()
{
    // The model's constructor has already filled both serials from the project. If only the
    // processor is known, connectToController() does nothing and the processor page is still
    // opened.
    if (!m_model->controllerSerial().isNull() || !m_model->processorSerial().isNull()) {
        m_model->connectToController();
        goToPages({ControllerPage, ProcessorPage});
    } else {
        goToPage(ControllerPage);
    }
    return true;
}

void BrisadProcessorIntegrationHelper::defaultNext(HelperPageId id)
{
    if (id == ControllerPage) {
        // Without a controller the connection is dropped, so the proxy of an earlier choice does
        // not stay in use.
        if (!m_model->controllerSerial().isNull())
            m_model->connectToController();
        else
            m_model->disconnectFromController();
        goToPage(ProcessorPage);
    } else if (id == FinishPage) {
        // This is the Retry button. The null password means none was asked for. If the pairing
        // cannot even be started, only Cancel is left.
        if (m_model->startPairing(QString())) {
            goBackToPage(ProgressPage);
        } else {
            m_finishPage->setButtonMask(HelperNavigation::Cancel);
            m_finishPage->setResult(false, tr("Unable to restart pairing process"));
        }
    }
}

// True lets the helper finish. On the processor page that needs credentials already in the project
// or just written to it. A started pairing answers false, because its outcome arrives later
// through onProcessorPairingCompleted().
bool BrisadProcessorIntegrationHelper::canFinish()
{
    const auto id = currentId();
    if (id == ProcessorPage) {
        switch (m_model->connectProcessor(false, QString())) {
        case BrisadProcessorIntegrationHelperModel::Connected: return true;
        case BrisadProcessorIntegrationHelperModel::PairingStarted: goToPage(ProgressPage); return false;
        default:
            m_finishPage->setButtonMask(HelperNavigation::Cancel);
            m_finishPage->setResult(false, tr("An internal error has occurred"));
            goToPage(FinishPage);
            return false;
        }
    }
    if (id == FinishPage)
        m_model->disconnectFromController();
    return true;
}

bool BrisadProcessorIntegrationHelper::canCancel()
{
    m_model->disconnectFromController();
    return HelperWidget::canCancel();
}

void BrisadProcessorIntegrationHelper::onProcessorPairingCompleted(const KorvPairingResult& result)
{
    // A result without a serial counts as a failure even when it carries no error. Each failure
    // reported this way may be retried.
    const bool success = !result.processorSerial().isEmpty() && !result.isError();
    showResult(success, result.errorMessage(), !success);
}

void BrisadProcessorIntegrationHelper::showResult(bool success, const QString& text, bool retryAllowed)
{
    // Cancel is offered in each case. Success adds Finish, a failure that may be retried adds
    // Next, and any other failure adds nothing.
    HelperNavigationMask mask = HelperNavigation::Cancel;
    if (success)
        mask |= HelperNavigation::Finish;
    else if (retryAllowed)
        mask |= HelperNavigation::Next;
    // Buttons and result are set before the page is opened, so it does not appear with those of an
    // earlier attempt.
    m_finishPage->setButtonMask(mask);
    m_finishPage->setResult(success, text);
    goToPage(FinishPage);
}

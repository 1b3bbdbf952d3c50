#include "helpers/assign_controller/assign_controller_helper.h"

#include "appengine/services/application_identity.h"
#include "cloud/cloud_connection.h"
#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "helpers/assign_controller/assignment_refusal_text.h"
#include "helpers/assign_controller/validate_patch_helper_page.h"
#include "helpers/checked_device_item_delegate.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_choice.h"
#include "helpers/helper_info_page.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/prepare_controller_helper_module.h"
#include "node_network/node_controller.h"
#include "text_utils/text_utils.h"

AssignControllerHelper::AssignControllerHelper(AssignControllerHelperServices services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("assignControllerHelper"));
    m_model = new AssignControllerHelperModel(m_services.nodes, m_services.undo, m_services.commands,
                                              m_services.cloudConnection, this);
    m_model->setDirectEditRunner([this](const std::function<void()>& edit) { undoManager()->runUnrecorded(edit); });
    undoManager()->text = tr("Set Controller Serial Number");
    createPages();
    connect(&undoManager()->stack(), &QUndoStack::indexChanged, this, &HelperWidget::validityChanged);
    retranslate();
}

AssignControllerHelper::~AssignControllerHelper() = default;

void AssignControllerHelper::createPages()
{
    createSelectControllerPage();
    createCloudConnectionModule();
    createFindControllerPage();
    createPrepareControllerModule();
    m_validate = new ValidatePatchHelperPage(*this, m_services.universes, *m_model);
    m_validate->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(ValidatePage, m_validate);
    updateSelectButtons();
    updateChecklistButtons();
}

void AssignControllerHelper::createSelectControllerPage()
{
    m_choose = new AssignControllerHelperPage(*this, m_services.nodes, m_services.beacon, m_services.devices, *m_model);
    m_choose->delegate()->configureActionShown = true;
    m_choose->addFindDeviceButton();
    m_choose->setNextHandler([this] { goToPage(ValidatePage); });
    addPage(ChooseControllerPage, m_choose);
    connect(m_choose, &DiscoveredDeviceHelperPage::deviceChanged, this, &AssignControllerHelper::onDeviceChanged);
    connect(m_choose, &DiscoveredDeviceHelperPage::findDeviceRequested, this,
            [this] { goToPage(FindControllerPage); });
    connect(&m_model->nodeEditor(), &NodeWatcher::nodeChanged, this, &AssignControllerHelper::updateSelectButtons);
    // Marks made on the unpatch page may bring the patch within the capacity:
    // back on the list, Commit is offered at once.
    connect(m_model, &AssignControllerHelperModel::excessChannelCountChanged, this,
            &AssignControllerHelper::updateSelectButtons);
}

void AssignControllerHelper::createCloudConnectionModule()
{
    if (!m_services.providers)
        return;
    m_cloud = new CloudConnectionHelperModule(*this, *m_services.providers, m_services.settings);
    // Both leave the Remote Site pages for the controller list; the helper
    // stays open.
    m_cloud->setFinishHandler([this] {
        const std::shared_ptr<CloudConnection>& current = m_cloud->currentConnection();
        m_model->commitCloudConnection(current ? std::shared_ptr<CloudConnection>(current->clone()) : nullptr);
        goBackToPage(ChooseControllerPage);
        return false;
    });
    m_cloud->setCancelHandler([this] {
        goBackToPage(ChooseControllerPage);
        return false;
    });
    connect(m_choose, &DiscoveredControllerHelperPage::cloudConfigurationRequested, this,
            [this] { m_cloud->start(m_model->cloudConnection()); });
    connect(m_model, &AssignControllerHelperModel::cloudConnectionChanged, this,
            [this](const std::shared_ptr<CloudConnection>& connection) { m_choose->setCloudConnection(connection); });
    m_choose->setCloudConnection(m_model->cloudConnection());
}

void AssignControllerHelper::createFindControllerPage()
{
    m_find = new FindDevicePage(*this, m_services.addresses, m_services.undo);
    m_find->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_find->setFinishHandler([this] {
        goBackToPage(ChooseControllerPage);
        updateSelectButtons();
        return false;
    });
    m_find->setCancelHandler([this] {
        const HelperUndoManager* edits = m_find->undoManager();
        if (!(edits && edits->canUndo()) || confirmDiscardChanges()) {
            goBackToPage(ChooseControllerPage);
            // A unit found at a discarded address is no longer offered.
            updateSelectButtons();
            emit validityChanged();
        }
        return false;
    });
    addPage(FindControllerPage, m_find);
}

void AssignControllerHelper::createPrepareControllerModule()
{
    m_prepare = new PrepareControllerHelperModule(*this, m_services.nodes);
    m_prepare->setChecklistFinishHandler([this] {
        goBackToPage(ChooseControllerPage);
        updateSelectButtons();
        return false;
    });
    connect(m_prepare, &PrepareControllerHelperModule::validityChanged, this, [this] {
        updateChecklistButtons();
        updateSelectButtons();
        emit validityChanged();
    });
    connect(m_choose, &DiscoveredDeviceHelperPage::deviceConfigurationRequested, this,
            &AssignControllerHelper::prepareController);
}

void AssignControllerHelper::prepareController(const NodeKey& key)
{
    m_prepare->setNodeKey(key);
    updateChecklistButtons();
    m_prepare->start();
}

void AssignControllerHelper::setWelcomeText(const QString& title, const QString& subtitle)
{
    if (m_welcome)
        return;
    m_welcome = new HelperInfoPage(*this);
    m_welcome->setTitle(title);
    m_welcome->setSubtitle(subtitle);
    m_welcome->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_welcome->setNextHandler([this] { goToPage(ChooseControllerPage); });
    addPage(WelcomePage, m_welcome);
}

void AssignControllerHelper::onDeviceChanged(const NodeKey& key)
{
    // The list re-announces its checked device on every row change: only
    // another controller resets the marks made for the chosen one.
    if (!(key == m_model->nodeKey()))
        m_model->setNodeKey(key);
    updateSelectButtons();
    emit validityChanged();
}

void AssignControllerHelper::updateSelectButtons()
{
    if (!m_choose)
        return;
    // A controller too small for the patch leads on to the unpatch page.
    m_choose->setButtonMask(m_model->hasNodeKey() && m_model->hasExcessChannels() && !m_model->awaitsInformation()
                                ? HelperNavigation::Next | HelperNavigation::Cancel
                                : HelperNavigation::Finish | HelperNavigation::Cancel);
}

void AssignControllerHelper::updateChecklistButtons()
{
    if (!m_prepare)
        return;
    m_prepare->setChecklistButtonMask(m_prepare->isReady() ? HelperNavigation::Finish | HelperNavigation::Cancel
                                                           : HelperNavigation::Back | HelperNavigation::Cancel);
}

void AssignControllerHelper::retranslate()
{
    const QString name = VeskoIdentity::controllerName;
    setTitle((TextUtils::takesAn(name) ? tr("Select an %1") : tr("Select a %1")).arg(name));
    if (m_choose)
        m_choose->setFinishButtonText(tr("Commit"));
    if (m_validate)
        m_validate->setFinishButtonText(tr("Commit"));
    if (m_prepare)
        m_prepare->retranslate();
    if (m_cloud)
        m_cloud->retranslate();
    HelperWidget::retranslate();
}

bool AssignControllerHelper::start()
{
    if (pageHistory().isEmpty())
        goToPage(m_welcome ? WelcomePage : ChooseControllerPage);
    return true;
}

HelperNavigationMask AssignControllerHelper::enabledButtons() const
{
    // On the list, the page itself keeps Commit back while it would assign
    // nothing, and says why beside it.
    return HelperNavigation::Next | HelperNavigation::Finish;
}

bool AssignControllerHelper::canFinish()
{
    if (getCurrentPage() == m_choose) {
        if (const QString why = m_choose->nothingToAssign(); !why.isEmpty()) {
            showNotice(tr("Nothing is assigned."), why, tr("Ok"));
            return false;
        }
    }
    if (m_model->hasNodeKey() && !m_model->canAssign()) {
        showRefusal();
        return false;
    }
    if (m_model->assign())
        return true;
    // The command refused the choice: the unit is the project's already.
    showNotice(tr("Nothing is assigned."),
               tr("%1 is the project's controller already: nothing changes.").arg(m_model->nodeEditor().displayName()),
               tr("Ok"));
    return false;
}

void AssignControllerHelper::showRefusal()
{
    const AssignmentRefusalText refusal(*m_model, m_services.nodes.hostAddressEntries());
    QList<HelperChoice> choices;
    if (refusal.wayOut() != AssignmentRefusalText::WayOut::None)
        choices << HelperChoice{refusal.wayOutText(), QString(), HelperChoiceKind::Normal, true};
    choices << HelperChoice{tr("Ok"), QString(), HelperChoiceKind::Accept, false};
    if (!showMessage(refusal.title(), refusal.text(), choices).toBool())
        return;
    switch (refusal.wayOut()) {
    case AssignmentRefusalText::WayOut::PrepareController:
    case AssignmentRefusalText::WayOut::ChangeNetworkSettings:
    case AssignmentRefusalText::WayOut::ReloadFirmware:
        prepareController(m_model->nodeKey());
        break;
    case AssignmentRefusalText::WayOut::ChooseUnpatch:
        if (getCurrentPage() != m_validate)
            goToPage(ValidatePage);
        break;
    case AssignmentRefusalText::WayOut::FindByAddress:
        goToPage(FindControllerPage);
        break;
    case AssignmentRefusalText::WayOut::None:
        break;
    }
}

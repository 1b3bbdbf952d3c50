#include "helpers/assign_controller/assign_controller_helper.h"

#include "cloud/cloud_connection.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/prepare_controller_helper_module.h"

AssignControllerHelper::AssignControllerHelper(NodeController& nodes, NodeBeacon& beacon, QAbstractItemModel& devices,
                                               QWidget* parent)
    : HelperWidget(parent),
      m_choose(new DiscoveredControllerHelperPage(*this, nodes, beacon, devices)),
      m_prepare(nullptr)
{
    m_choose->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_choose->setNextHandler([this] { onControllerChosen(); });
    addPage(ChooseControllerPage, m_choose);
    m_prepare = new PrepareControllerHelperModule(*this, nodes);
    m_prepare->setChecklistFinishHandler([this] { return m_prepare->isReady(); });
    connect(m_prepare, &PrepareControllerHelperModule::validityChanged, this,
            &AssignControllerHelper::updateChecklistButtons);
    updateChecklistButtons();
    showFirstPage();
    retranslate();
}

AssignControllerHelper::~AssignControllerHelper() = default;

void AssignControllerHelper::retranslate()
{
    HelperWidget::retranslate();
    setTitle(tr("Assign Controller"));
    if (m_prepare)
        m_prepare->retranslate();
    if (m_cloud)
        m_cloud->retranslate();
}

void AssignControllerHelper::addRemoteSite(const OnlineCloudProviderLibrary& providers,
                                           std::shared_ptr<CloudConnection> connection)
{
    if (m_cloud)
        return;
    m_cloudConnection = std::move(connection);
    m_cloud = new CloudConnectionHelperModule(*this, providers);
    // Both leave the Remote Site pages for the controller list; the helper
    // stays open.
    m_cloud->setFinishHandler([this] {
        if (const auto& current = m_cloud->currentConnection())
            m_cloudConnection = std::shared_ptr<CloudConnection>(current->clone());
        m_cloudCommitted = true;
        m_choose->setCloudConnection(m_cloudConnection);
        goBackToPage(ChooseControllerPage);
        return false;
    });
    m_cloud->setCancelHandler([this] {
        goBackToPage(ChooseControllerPage);
        return false;
    });
    connect(m_choose, &DiscoveredControllerHelperPage::cloudConfigurationRequested, this,
            [this] { m_cloud->start(m_cloudConnection); });
    m_choose->setCloudConnection(m_cloudConnection);
}

void AssignControllerHelper::onControllerChosen()
{
    m_chosen = m_choose->discoveredController();
    if (m_chosen.isNull())
        return;
    m_prepare->setNodeKey(m_chosen);
    updateChecklistButtons();
    // A controller with nothing open passes the checklist by.
    if (m_prepare->isReady()) {
        accept();
        return;
    }
    m_prepare->start();
}

void AssignControllerHelper::updateChecklistButtons()
{
    m_prepare->setChecklistButtonMask(m_prepare->isReady() ? HelperNavigation::Finish | HelperNavigation::Cancel
                                                           : HelperNavigation::Back | HelperNavigation::Cancel);
}

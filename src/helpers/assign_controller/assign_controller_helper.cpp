#include "helpers/assign_controller/assign_controller_helper.h"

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

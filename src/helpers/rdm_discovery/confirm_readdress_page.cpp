/*
 * Lists the devices that need a new start address, taken from the device model through a filter,
 * and warns that the step is final. Nothing is sent from here: Next leads to the progress page
 * that does the sending.
 */
#include "helpers/rdm_discovery/confirm_readdress_page.h"

#include "helpers/helper_widget.h"
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "helpers/rdm_discovery/rdm_discovery_readdress_filter_model.h"
#include "helpers/rdm_discovery/rdm_discovery_readdress_item_delegate.h"
#include "style/vesko_header_label.h"

#include <QListView>
#include <QVBoxLayout>

ConfirmReaddressPage::ConfirmReaddressPage(HelperWidget& helper, RdmDiscoveryHelperModel& model)
    : HelperPage(helper)
    , m_filter(new RdmDiscoveryReaddressFilterModel(this))
    , m_header(new VeskoHeaderLabel(this))
    , m_view(new QListView(this))
{
    setObjectName(QStringLiteral("confirmReaddressPage"));
    m_filter->setSourceModel(model.deviceModel());
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_filter);
    m_view->setItemDelegate(new RdmDiscoveryReaddressItemDelegate(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
    retranslate();
}

void ConfirmReaddressPage::retranslate()
{
    m_header->setTitle(tr("Readdress devices"));
    // The devices act on the request at once: nothing brings their old
    // addresses back.
    m_header->setSubtitle(tr("The following devices need to be readdressed. Going back or cancelling afterwards "
                             "does not undo the readdressing."));
    // Leaving by Next starts the sending, so the button names that action.
    setNextButtonText(tr("Readdress"));
}

void ConfirmReaddressPage::onActivated()
{
    // The rows chosen at construction predate the address plan. They are filtered again first, so
    // that the sort works on the rows now shown.
    m_filter->invalidateRows();
    m_filter->sort(0, Qt::AscendingOrder);
}

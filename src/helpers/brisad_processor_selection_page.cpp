/*
 * Builds the page around a proxy with one check mark and a stack that shows either the list or a
 * card. The serial travels in a circle: onActivated() turns the model's serial into a check, and
 * onCheckedProcessorChanged() writes a new check back to the model. Row changes and the
 * controller's status decide which widget the stack shows, while the processor's online status
 * feeds isComplete().
 */
#include "helpers/brisad_processor_selection_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/brisad_processor_integration_proxy_model.h"
#include "helpers/helper_widget.h"
#include "helpers/missing_hardware_card_label.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "style/checked_item_delegate.h"
#include "style/vesko_title_label.h"

#include <QListView>
#include <QVBoxLayout>

BrisadProcessorSelectionPage::BrisadProcessorSelectionPage(HelperWidget& helper, bool requireOnlineProcessor,
                                                           BrisadProcessorIntegrationHelperModel& model)
    : HelperPage(helper), m_model(model), m_requireOnlineProcessor(requireOnlineProcessor)
{
    setObjectName(QStringLiteral("brisadProcessorSelectionPage"));
    m_proxy = new BrisadProcessorIntegrationProxyModel(model.processorModel(), this);
    // Slots run in the order they were connected, so on a visible page the model has the new
    // serial before the validityChanged connection further down makes listeners ask isComplete()
    // again.
    connect(m_proxy, &BrisadProcessorIntegrationProxyModel::checkedProcessorChanged, this,
            &BrisadProcessorSelectionPage::onCheckedProcessorChanged);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &BrisadProcessorSelectionPage::updateProcessorList);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &BrisadProcessorSelectionPage::updateProcessorList);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &BrisadProcessorSelectionPage::updateProcessorList);
    connect(m_proxy, &BrisadProcessorIntegrationProxyModel::checkedProcessorChanged, this,
            &HelperPage::validityChanged);

    m_title = new VeskoTitleLabel(this);
    connect(&m_model, &BrisadProcessorIntegrationHelperModel::controllerOnlineStatusChanged, this,
            &BrisadProcessorSelectionPage::updateControllerStatus);
    connect(&m_model, &BrisadProcessorIntegrationHelperModel::processorOnlineStatusChanged, this,
            &HelperPage::validityChanged);

    m_card = new MissingHardwareCardLabel(this);
    m_delegate = new CheckedItemDelegate(this);
    m_delegate->subtitleRole = BrisadProcessorIntegrationProxyModel::ProcessorStatusRole;
    m_delegate->cardTemplate.flags |= CardStyle::HasSubtitle;
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("processorList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // The choice lives in the check mark, so the view needs no selection of its own.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(m_delegate);
    m_stack = new ShrinkWrappedStackedWidget(this);
    m_stack->setShrinkWrapped(Qt::Vertical);
    m_stack->addWidget(m_card);
    m_stack->addWidget(m_list);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_stack);
    m_layout->addStretch(1);
    setFocusProxy(m_stack);

    m_delegate->reloadIcons();
    // The controller's status is applied after the list, so an offline controller puts the card in
    // front even when processors are listed.
    updateProcessorList();
    updateControllerStatus();
    retranslate();
}

void BrisadProcessorSelectionPage::retranslate()
{
    m_title->setText(tr("Connect KORV Processor"));
    m_card->updateContents();
}

bool BrisadProcessorSelectionPage::isComplete() const
{
    // Without this requirement the page is complete even with no processor checked.
    if (m_requireOnlineProcessor)
        return m_model.processorOnline();
    return true;
}

void BrisadProcessorSelectionPage::styleChanged()
{
    m_delegate->reloadIcons();
}

void BrisadProcessorSelectionPage::onActivated()
{
    // A null serial in the model stands for no choice, so a check left from an earlier visit is
    // removed.
    if (!m_model.processorSerial().isNull())
        m_proxy->checkProcessor(m_model.processorSerial());
    else
        m_proxy->clearCheck();
}

bool BrisadProcessorSelectionPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel || reason == HelperLeaveReason::Home) {
        // Clearing the check on a visible page writes a null serial to the model, so
        // resetProcessorSerial() must come second or its result would be overwritten.
        m_proxy->clearCheck();
        m_model.resetProcessorSerial();
    }
    return true;
}

Korv::NodeDeviceType BrisadProcessorSelectionPage::checkedProcessorDeviceType() const
{
    return m_proxy->checkedDeviceType();
}

bool BrisadProcessorSelectionPage::hasCheckedProcessor() const
{
    return !m_proxy->checkedSerial().isNull();
}

QString BrisadProcessorSelectionPage::checkedProcessorSerial() const
{
    return m_proxy->checkedSerial();
}

bool BrisadProcessorSelectionPage::showsList() const
{
    return m_stack->currentWidget() == m_list;
}

void BrisadProcessorSelectionPage::updateProcessorList()
{
    const bool empty = m_proxy->rowCount() < 1;
    m_card->processorsMissing = empty;
    m_card->updateContents();
    // The casts give both branches the same type, which the conditional operator needs for two
    // unrelated widget classes.
    m_stack->setCurrentWidget(empty ? static_cast<QWidget*>(m_card) : static_cast<QWidget*>(m_list));
    // With factor 0 the card leaves the spare height to the stretch at the end of the layout; with
    // 1 the list claims a share of it.
    m_layout->setStretchFactor(m_stack, empty ? 0 : 1);
}

void BrisadProcessorSelectionPage::updateControllerStatus()
{
    m_card->controllerMissing = !m_model.controllerOnline();
    m_card->updateContents();
    if (!m_model.controllerOnline()) {
        m_stack->setCurrentWidget(m_card);
        return;
    }
    updateProcessorList();
}

void BrisadProcessorSelectionPage::onCheckedProcessorChanged()
{
    // Check changes on a hidden page, for instance from a source reset, must not replace the
    // serial the model holds.
    if (!isVisible())
        return;
    // When the check moves to another row this runs twice, first with a null serial and then with
    // the new one.
    m_model.setProcessorSerial(m_proxy->checkedSerial());
    emit validityChanged();
}

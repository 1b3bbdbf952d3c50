/*
 * Shows the discovered controllers, keeps the model's choice checked among them and decides when
 * Commit is offered. Changes of the followed node or of the direct addresses re-ask the helper's
 * buttons, which leads to isComplete() and incompleteReason(); both consult nothingToAssign()
 * before the model's refusal. Arriving rows and page activation both lead to checkSoleUnit(),
 * which checks a lone unit for the user at most once in the page's life.
 */
#include "helpers/assign_controller/assign_controller_helper_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/no_discovery_text.h"
#include "helpers/sought_addresses_text.h"
#include "models/checkable_device_model.h"
#include "node_network/node_controller.h"

#include <QLabel>
#include <QListView>
#include <QModelIndex>
#include <QVariant>

AssignControllerHelperPage::AssignControllerHelperPage(HelperWidget& helper, NodeController& nodes,
                                                       NodeBeacon& beacon, QAbstractItemModel& devices,
                                                       AssignControllerHelperModel& model)
    : DiscoveredControllerHelperPage(helper, nodes, beacon, devices), m_model(model), m_savedSite(new QLabel(this))
{
    m_savedSite->setWordWrap(true);
    m_savedSite->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Hidden until the model announces a committed connection; nothing here hides it again, since
    // the connection stays in the project.
    m_savedSite->hide();
    insertWidget(3, m_savedSite);
    connect(&m_model, &AssignControllerHelperModel::cloudConnectionChanged, m_savedSite, &QWidget::show);
    selectDevice(m_model.nodeKey());
    connect(&m_model.nodeEditor(), &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
    // A unit found by its address arrives after the find page has closed.
    connect(deviceModel(), &QAbstractItemModel::rowsInserted, this, &AssignControllerHelperPage::checkSoleUnit);
    // A model that refills itself by a reset emits no rowsInserted, so a lone unit arriving that
    // way would be missed without this.
    connect(deviceModel(), &QAbstractItemModel::modelReset, this, &AssignControllerHelperPage::checkSoleUnit);
    // A unit answering at a typed address without naming itself is said at once.
    connect(&nodes, &NodeController::directAddressesChanged, this, &HelperPage::validityChanged);
    updateTitle();
    retranslate();
}

AssignControllerHelperPage::~AssignControllerHelperPage() = default;

void AssignControllerHelperPage::updateTitle()
{
    if (deviceModel()->rowCount() > 0)
        setTitle(tr("Change controller"));
    else
        setTitle(nothingDiscoverable() ? noDiscoveryTitle() : tr("No %1s online").arg(deviceTypeName()));
}

// Just the three refusals below hold Commit back. With others, such as a firmware mismatch or too
// many channels, the page still counts as complete, so the user can press Commit and be told the
// way out.
bool AssignControllerHelperPage::isComplete() const
{
    if (!nothingToAssign().isEmpty())
        return false;
    const AssignControllerHelperModel::Refusal refusal = m_model.refusal();
    return refusal != AssignControllerHelperModel::Refusal::Unanswered
           && refusal != AssignControllerHelperModel::Refusal::AddressDiscarded
           && refusal != AssignControllerHelperModel::Refusal::NotReached;
}

// Each reason is short enough to be read whole beside the buttons of a
// helper at 1024 x 768 (a longer one was cut to "No Kivorra Control is listed:
// connect one to this...").
QString AssignControllerHelperPage::nothingToAssign() const
{
    const QString type = deviceTypeName();
    const NodeController& nodes = m_model.nodeEditor().controller();
    // With an empty list the most specific reason wins: addresses that were not reached, then
    // addresses still being sought, then the general advice to find a unit.
    if (deviceCount() == 0) {
        if (const QString unreached =
                unreachedAddressesText(nodes, type, tr("Commit assigns it once it does."));
            !unreached.isEmpty())
            return unreached;
        const QStringList sought = nodes.addressesSoughtFor(NodeKey());
        if (!sought.isEmpty())
            return soughtAddressesText(type, sought);
        return tr("No %1 is listed yet: find one by its address.").arg(type);
    }
    if (!m_model.hasNodeKey())
        return tr("Check the %1 to assign in the list (Space, or a click on its box).").arg(type);
    // The project's serial number is read afresh on each call, so the answer follows an assignment
    // made meanwhile.
    if (m_model.nodeKey().getSerialNumber() == AssignControllerHelperModel::projectSerialNumber())
        return tr("%1 is the project's controller already.").arg(m_model.nodeEditor().displayName());
    return {};
}

// Follows the same order as isComplete(), with a case for each refusal that blocks there; the
// default stays empty because the remaining ones don't block the page.
QString AssignControllerHelperPage::incompleteReason() const
{
    if (const QString nothing = nothingToAssign(); !nothing.isEmpty())
        return nothing;
    const QString name = m_model.nodeEditor().displayName();
    switch (m_model.refusal()) {
    case AssignControllerHelperModel::Refusal::NotReached:
        return m_model.nodeEditor().offlineText();
    case AssignControllerHelperModel::Refusal::Unanswered:
        return tr("Waiting for %1 to report its patch capacity\u2026").arg(name);
    case AssignControllerHelperModel::Refusal::AddressDiscarded:
        // The lookup may yield no address by now; the text then shows an empty one instead of
        // failing.
        return tr("%1 was found at %2, which the project no longer holds: find it again by its address.")
            .arg(name, m_model.nodeEditor().controller().unnamedDirectAddress(m_model.nodeKey()).value_or(QString()));
    default:
        return {};
    }
}

void AssignControllerHelperPage::onActivated()
{
    DiscoveredControllerHelperPage::onActivated();
    // Decided anew at each activation, and before checkSoleUnit(), which may use the flag straight
    // away.
    m_focusWaitsForList = deviceModel()->rowCount() == 0;
    // Covers a unit listed before the page came, for which no row signal will follow.
    checkSoleUnit();
}

void AssignControllerHelperPage::checkSoleUnit()
{
    // Gives way to any choice already made, whether held by the model or checked in the list.
    if (m_soleUnitChecked || m_model.hasNodeKey() || !checkedDevice().getSerialNumber().isEmpty())
        return;
    const QModelIndex only = onlyDevice();
    if (!only.isValid())
        return;
    // Set before the selection, so signals raised by selecting can't bring this method round a
    // second time, and a unit the user unchecks later isn't checked again.
    m_soleUnitChecked = true;
    selectDevice(only.data(Qt::EditRole).value<NodeKey>());
    // A unit found by its address on a slow network arrives after the page
    // came: it takes the focus the empty list could not hold, so that Space
    // and Return work on it as when it was there at once.
    if (m_focusWaitsForList && isCurrentPage() && view()->model()->rowCount() > 0) {
        // Cleared on use, so that later arrivals don't pull the focus away from where the user has
        // moved it.
        m_focusWaitsForList = false;
        view()->setCurrentIndex(view()->model()->index(0, 0));
        view()->setFocus(Qt::OtherFocusReason);
    }
}

void AssignControllerHelperPage::retranslate()
{
    DiscoveredControllerHelperPage::retranslate();
    if (m_savedSite)
        m_savedSite->setText(tr("The Remote Site connection is saved in the project. Cancel does not undo it."));
}

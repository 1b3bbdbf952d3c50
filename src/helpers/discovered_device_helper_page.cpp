/*
 * Shows the shared device list through a checkable, filtering model of its own and ties three
 * outside services to the page's visibility: the beacon, the page search of the node controller
 * and the holding of departures. Showing the page begins a search; hiding or destroying it ends
 * the search and releases a hold. Two flags, m_searching and m_holdingDepartures, pair each begin
 * with one end however often Qt repeats an event. Filters and the checked device live in the
 * model, whose changes come back as deviceChanged.
 */
#include "helpers/discovered_device_helper_page.h"

#include "helpers/checked_device_item_delegate.h"
#include "models/checkable_device_model.h"
#include "models/discovered_devices_model.h"
#include "plan/node_beacon.h"

#include "node_network/node_controller.h"

#include <QEvent>
#include <QListView>

#include <utility>

DiscoveredDeviceHelperPage::DiscoveredDeviceHelperPage(HelperWidget& helper, NodeController& nodes, NodeBeacon& beacon,
                                                       QAbstractItemModel& devices)
    : HelperListPage(helper),
      m_nodes(nodes),
      m_beacon(beacon),
      m_model(new CheckableDeviceModel(nodes, this)),
      m_delegate(new CheckedDeviceItemDelegate(&beacon, this)),
      m_departures(qobject_cast<DiscoveredDevicesModel*>(&devices))
{
    m_model->setShowDirectConnections(true);
    m_model->setSourceModel(&devices);
    m_model->setDynamicSortFilter(true);
    m_model->sort(0, Qt::AscendingOrder);
    // Listed by name as the page opens; a unit arriving later comes below,
    // so that no row moves under a check, press or pointer.
    m_model->keepArrivalOrder();
    // The virtual hooks are connected here, not called: during this constructor the subclass part
    // does not exist yet, so a direct call would reach the empty base versions.
    auto refreshTexts = [this] {
        updateTitle();
        updateSubtitle();
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, refreshTexts);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, refreshTexts);
    connect(m_model, &QAbstractItemModel::modelReset, this, refreshTexts);
    // Whichever row changed, the signal carries the checked device. Receivers must therefore
    // accept the same key several times in a row.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { emit deviceChanged(m_model->checkedDevice()); });
    connect(m_model, &CheckableDeviceModel::deviceChanged, this, [this] { emit deviceChanged(m_model->checkedDevice()); });
    setModel(m_model);
    setModelColumn(0);
    connect(m_delegate, &CheckedDeviceItemDelegate::configurationRequested, this,
            &DiscoveredDeviceHelperPage::deviceConfigurationRequested);
    setItemDelegate(m_delegate);
    // Mouse events of a Qt item view arrive at its viewport, so a filter on the view itself would
    // miss them.
    view()->viewport()->installEventFilter(this);
    // Marks the whole list as changed so that the cards are redrawn, with 3 rows from row 0 to row
    // 2. An empty list has no last row to name and is skipped. Through the connection above, a
    // beacon change also emits deviceChanged.
    connect(&m_beacon, &NodeBeacon::nodeBeaconChanged, this, [this] {
        const int rows = m_model->rowCount();
        if (rows > 0)
            emit m_model->dataChanged(m_model->index(0, 0), m_model->index(rows - 1, m_model->columnCount() - 1));
    });
}

// A page destroyed while visible gets no hideEvent() of this class any more, because the override
// is gone once the base destructors run. Hold and search are therefore ended here.
DiscoveredDeviceHelperPage::~DiscoveredDeviceHelperPage()
{
    holdDepartures(false);
    endSearch();
}

bool DiscoveredDeviceHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport()) {
        switch (event->type()) {
        // Moves and presses count too, so a hold that was released while the pointer stayed over
        // the list is taken again without a new Enter.
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            holdDepartures(true);
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            holdDepartures(false);
            break;
        default:
            break;
        }
    }
    // The event is only observed; the base class decides whether it is consumed.
    return HelperListPage::eventFilter(watched, event);
}

// Passes on changes of state only: Enter, two moves and Leave give one hold and one release. Does
// nothing when the page shows another kind of model or the list of units has been destroyed.
void DiscoveredDeviceHelperPage::holdDepartures(bool hold)
{
    if (!m_departures || hold == m_holdingDepartures)
        return;
    m_holdingDepartures = hold;
    if (hold)
        m_departures->holdDepartures();
    else
        m_departures->releaseDepartures();
}

QString DiscoveredDeviceHelperPage::deviceTypeName() const
{
    return tr("device");
}

void DiscoveredDeviceHelperPage::retranslate()
{
    updateTitle();
    updateSubtitle();
    updateFindButtonTexts();
}

void DiscoveredDeviceHelperPage::styleChanged()
{
    m_delegate->reloadIcons();
}

// The button is optional, so this may run before it exists; addFindDeviceButton() calls it again
// once it does.
void DiscoveredDeviceHelperPage::updateFindButtonTexts()
{
    if (m_findButton)
        m_findButton->setDeviceTypeName(deviceTypeName());
}

void DiscoveredDeviceHelperPage::addFindDeviceButton()
{
    if (m_findButton)
        return;
    m_findButton = new FindDeviceButton(this);
    insertWidget(3, m_findButton);
    connect(m_findButton, &CardButton::clicked, this, &DiscoveredDeviceHelperPage::findDeviceRequested);
    updateFindButtonTexts();
}

void DiscoveredDeviceHelperPage::setDeviceTypes(const std::vector<std::uint8_t>& types)
{
    m_model->setHardwareTypes(types);
}

void DiscoveredDeviceHelperPage::setNumberFilter(int number)
{
    m_model->setDeviceNumberFilter(number);
}

void DiscoveredDeviceHelperPage::setShowAll(bool showAll)
{
    m_model->setShowDirectConnections(showAll);
}

void DiscoveredDeviceHelperPage::selectDevice(const NodeKey& key)
{
    m_model->setCheckedDevice(key);
}

int DiscoveredDeviceHelperPage::deviceCount() const
{
    return m_model->rowCount();
}

QModelIndex DiscoveredDeviceHelperPage::deviceIndex(int row) const
{
    return m_model->index(row, 0);
}

QModelIndex DiscoveredDeviceHelperPage::onlyDevice() const
{
    return m_model->rowCount() == 1 ? m_model->index(0, 0) : QModelIndex();
}

NodeKey DiscoveredDeviceHelperPage::checkedDevice() const
{
    return m_model->checkedDevice();
}

// Qt can send this event again without a hide seen in between. The search is begun just once,
// while the typed addresses are tried at once on each showing.
void DiscoveredDeviceHelperPage::showEvent(QShowEvent* event)
{
    m_beacon.stopBeacon();
    if (!std::exchange(m_searching, true))
        m_nodes.beginPageSearch();
    m_nodes.searchAddressesNow();
    HelperListPage::showEvent(event);
}

void DiscoveredDeviceHelperPage::hideEvent(QHideEvent* event)
{
    m_beacon.stopBeacon();
    // A Leave need not come when the page disappears under the pointer, so the hold is released
    // here too.
    holdDepartures(false);
    endSearch();
    HelperListPage::hideEvent(event);
}

// Both hideEvent() and the destructor come here; the exchange lets the first one end the search
// and makes the second do nothing.
void DiscoveredDeviceHelperPage::endSearch()
{
    if (std::exchange(m_searching, false))
        m_nodes.endPageSearch();
}

/*
 * Builds the helper's pages, wires their buttons to moves between them, and moves the user when
 * the watched device comes or goes. The constructor creates the pages and connects the model;
 * start() then picks the opening page, and from there page signals, button handlers and
 * onNodeChanged() do the moving. The model is shared with the pages and holds the watched unit, so
 * choosing a unit on the list, or returning to the list, changes what the later pages show. A
 * network change goes through waitForNetworkConfiguration(), whose predicate ends the wait page.
 */
#include "helpers/configure_remote_device/configure_remote_device_helper.h"

#include "helpers/configure_device_network_page.h"
#include "helpers/configure_remote_device/configure_remote_device_helper_model.h"
#include "helpers/configure_remote_device/configure_remote_device_menu_page.h"
#include "helpers/configure_remote_device/configure_remote_device_start_page.h"
#include "helpers/configure_remote_device/configure_station_display_page.h"
#include "helpers/select_remote_device_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"

#include <QPointer>

#include <limits>

namespace {

constexpr HelperNavigationMask FinishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
// The user ends the wait; the device is given all the time it needs.
constexpr int Unlimited = std::numeric_limits<int>::max() / WaitForPredicatePage::RoundMs;

} // namespace

ConfigureRemoteDeviceHelper::ConfigureRemoteDeviceHelper(NodeController& nodes, QAbstractItemModel& devices,
                                                         std::uint32_t deviceId, QWidget* parent)
    : HelperWidget(parent), m_model(*new ConfigureRemoteDeviceHelperModel(nodes, deviceId, this))
{
    setObjectName(QStringLiteral("configureRemoteDeviceHelper"));
    createPages(devices);
    connect(this, &HelperWidget::pageChanged, this, [this](HelperPageId id) {
        // Back on the list: the unit is chosen afresh.
        if (id == SelectDevicePage)
            m_model.setSerialNumber(QString());
    });
    connect(&m_model, &ConfigureRemoteDeviceHelperModel::serialNumberChanged, this,
            [this] { setTitle(m_model.title()); });
    // One watcher is enough here: the model gives the network and the display editor the same node
    // key.
    connect(&m_model.networkEditor(), &NodeWatcher::nodeChanged, this, &ConfigureRemoteDeviceHelper::onNodeChanged);
    retranslate();
}

ConfigureRemoteDeviceHelper::~ConfigureRemoteDeviceHelper() = default;

void ConfigureRemoteDeviceHelper::createPages(QAbstractItemModel& devices)
{
    // Only one of the two opening pages is made, and the pointer to the other stays null.
    // onNodeChanged() may still compare with both, since it has a current page that is not null.
    const bool own = m_model.isSerialIdentified();
    if (own) {
        m_start = new ConfigureRemoteDeviceStartPage(*this, m_model.networkEditor());
        m_start->setButtonMask(HelperNavigation::Finish);
        addPage(StartPage, m_start);
    } else {
        m_select = new SelectRemoteDevicePage(*this, m_model.nodes(), devices, m_model.hardwareType(),
                                              m_model.deviceNumber());
        m_select->setButtonMask(HelperNavigation::Finish);
        // The unit is set while the list is still the current page, which onNodeChanged() leaves
        // alone even when the unit is offline.
        connect(m_select, &HelperItemViewPage::activated, this, [this](const QVariant& value) {
            m_model.setSerialNumber(value.value<NodeKey>().getSerialNumber());
            goToPage(MenuPage);
        });
        addPage(SelectDevicePage, m_select);
    }
    m_menu = new ConfigureRemoteDeviceMenuPage(*this, m_model);
    // Back leads to the list of units, which a device of its own serial number does not have.
    m_menu->setButtonMask(own ? HelperNavigationMask(HelperNavigation::Finish)
                              : HelperNavigation::Back | HelperNavigation::Finish);
    connect(m_menu, &ConfigureRemoteDeviceMenuPage::pageSelected, this,
            [this](int id) { goToPage(HelperPageId(id)); });
    addPage(MenuPage, m_menu);
    createSettingsPages();
}

void ConfigureRemoteDeviceHelper::createSettingsPages()
{
    m_network = new ConfigureDeviceNetworkPage(*this, m_model.networkEditor());
    m_network->setButtonMask(FinishCancel);
    // The page sends the settings when asked to leave, and goes on by Next
    // or Finish once the device took them.
    m_network->setNextHandler([this] { waitForNetworkConfiguration(); });
    // False whatever the move gave, as from backTo(): the handler has already moved the helper
    // itself.
    m_network->setFinishHandler([this] {
        waitForNetworkConfiguration();
        return false;
    });
    m_network->setCancelHandler([this] { return backTo(MenuPage); });
    addPage(NetworkPage, m_network);

    m_wait = new WaitForPredicatePage(*this);
    m_wait->setButtonMask(HelperNavigation::Back | HelperNavigation::Cancel);
    // Unlimited is the largest count whose product with RoundMs still fits an int.
    m_wait->setTimeout(Unlimited);
    m_wait->setCancelHandler([this] { return backTo(MenuPage); });
    connect(m_wait, &WaitForPredicatePage::complete, this, [this] { goBackToPage(MenuPage); });
    addPage(WaitForNetworkPage, m_wait);

    // The menu page makes its display card under the same test, so no card leads to the page left
    // out here.
    if (!m_model.hasDisplay())
        return;
    m_display = new ConfigureStationDisplayPage(*this, m_model.displayEditor());
    m_display->setButtonMask(FinishCancel);
    // Going back while Commit or Cancel is handled asks the page to leave
    // with that reason: Commit returns only once the station took the
    // settings, Cancel drops them.
    m_display->setFinishHandler([this] { return backTo(MenuPage); });
    m_display->setCancelHandler([this] { return backTo(MenuPage); });
    addPage(DisplayPage, m_display);
}

// Serves as the result of a button handler. Whether the move succeeded is not reported: a page
// that refuses to leave stays current, as the display page does until the station has answered.
bool ConfigureRemoteDeviceHelper::backTo(Page page)
{
    goBackToPage(page);
    return false;
}

// Must agree with createPages(), which makes only the page named here.
ConfigureRemoteDeviceHelper::Page ConfigureRemoteDeviceHelper::firstPage() const
{
    return m_model.isSerialIdentified() ? StartPage : SelectDevicePage;
}

bool ConfigureRemoteDeviceHelper::start()
{
    // With a history the helper is already running, and a second call leaves the user where they
    // are.
    if (!pageHistory().isEmpty())
        return true;
    // An online device of its own serial number gets the start page under its menu, so that
    // onNodeChanged() has a page to go back to when the device drops out.
    if (!m_model.isSerialIdentified())
        goToPage(SelectDevicePage);
    else if (m_model.networkEditor().isOnline())
        goToPages({StartPage, MenuPage});
    else
        goToPage(StartPage);
    return true;
}

void ConfigureRemoteDeviceHelper::onNodeChanged()
{
    const HelperPage* current = getCurrentPage();
    // A change that arrives in the middle of a move must not start another move inside it.
    if (!current || isNavigating())
        return;
    const bool online = m_model.networkEditor().isOnline();
    if (current == m_start) {
        if (online)
            goToPage(MenuPage);
        return;
    }
    // The list is exempt because no unit is chosen there. The wait page is not: if a device of its
    // own serial number goes offline during the wait, the user lands on the start page, and its
    // return leads on to the menu.
    if (current != m_select && !online)
        goBackToPage(firstPage());
}

bool ConfigureRemoteDeviceHelper::waitForNetworkConfiguration()
{
    // Only a discovery reply processed after this moment shows the new state.
    const std::int64_t since = m_model.nodes().uptime();
    // The predicate holds the model weakly: once the model is gone it answers false instead of
    // reading a deleted object. The comparison is strict: with since at 5000, a device last seen
    // at 5000 does not end the wait, one seen at 5001 does.
    QPointer<ConfigureRemoteDeviceHelperModel> model(&m_model);
    m_wait->setPredicate(std::make_unique<Predicate::WrappedPredicate>(
        [model, since] { return model && model->networkEditor().nodeInfo().lastSeen > since; }));
    // Comes last: this move makes the network page send its settings, so the time and the
    // predicate must already be in place for a quick reply to count.
    return goToPage(WaitForNetworkPage);
}

void ConfigureRemoteDeviceHelper::retranslate()
{
    setTitle(m_model.title());
    setWindowTitle(m_model.title());
    HelperWidget::retranslate();
}

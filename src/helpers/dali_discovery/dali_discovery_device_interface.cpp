#include "helpers/dali_discovery/dali_discovery_device_interface.h"

#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "common/appengine/dali_ballast_model.h"
#include "common/appengine/dali_controller.h"
#include "dali/dali_discovery_report.h"
#include "model/core/hardware.h"
#include "model/interfaces/dali_frame_type.h"
#include "pellin_core/progress_handler.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QCoreApplication>

#include <chrono>

namespace {

constexpr int FindTotal = 192;
constexpr int ControllerHardware = 100;

std::int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

DaliDiscoveryDeviceInterface::DaliDiscoveryDeviceInterface(DaliController& controller, NodeController& nodes,
                                                           QObject* parent)
    : AbstractDaliDiscoveryDeviceInterface(parent)
    , m_controller(controller)
    , m_nodes(nodes)
    , m_watcher(nodes)
    , m_buffer(new ChannelHighlightBuffer(DaliBallastModel::AddressCount, this))
    , m_highlighter(new DaliBallastHighlighter(*m_buffer, nodes, this))
    , m_clock(steadyMs)
{
    connect(&m_controller, &DaliController::onlineStateChanged, this,
            [this](DaliController::OnlineState state) { updateReadiness(int(state)); });
}

DaliDiscoveryDeviceInterface::~DaliDiscoveryDeviceInterface()
{
    // Nothing of this helper's run may keep the bus busy once it is gone: a
    // find still waited for would go on through every address's time-out.
    m_highlighter->setActive(false);
    if (m_finding)
        m_controller.cancel();
}

void DaliDiscoveryDeviceInterface::setInterface(std::int64_t interfaceId)
{
    // The helper finds control gear: clash resolution works on the mode's model.
    m_controller.setMode(Dali::FrameType::Frame16);
    if (interfaceId != m_controller.currentInterface()) {
        m_gearCount = -1;
        m_unaddressed = -1;
        m_gearCountIsMinimum = false;
        m_stale = false;
    }
    m_controller.setInterface(interfaceId);
    m_watcher.setNodeKey(m_controller.hostNodeKey());
    m_highlighter->setNodeKey(m_controller.hostNodeKey());
    m_highlighter->setDevice(m_controller.hostDevice(), m_controller.hostBus());
    updateReadiness(int(m_controller.onlineState()));
}

QString DaliDiscoveryDeviceInterface::deviceName() const
{
    // A unit's bus is named by its port, as the patch and the bus chooser
    // name it: a unit has several.
    if (const std::int64_t interfaceId = m_controller.currentInterface(); interfaceId >= 0) {
        QString port = TextUtils::daliPortName(std::uint32_t(interfaceId)).full;
        if (!port.isEmpty())
            return port;
    }
    const DaliDeviceId& host = m_controller.hostDevice();
    if (host.hardwareType == ControllerHardware)
        return m_controller.hostNodeKey().isNull() ? QStringLiteral("???") : m_watcher.displayName();
    return Hardware::hardwareTypeName(host.hardwareType) + QLatin1Char(' ') + QString::number(host.number);
}

bool DaliDiscoveryDeviceInterface::isLoggedIn() const
{
    return m_watcher.isLoggedIn();
}

int DaliDiscoveryDeviceInterface::onlineState() const
{
    return int(m_controller.onlineState());
}

DaliBallastModel* DaliDiscoveryDeviceInterface::ballastModel() const
{
    return m_controller.ballastModel(m_controller.currentInterface(), Dali::FrameType::Frame16);
}

void DaliDiscoveryDeviceInterface::updateReadiness(int onlineState)
{
    const bool ready = m_watcher.isDirectlyConnected() && m_watcher.hasProject() && m_watcher.firmwareOk()
                       && m_watcher.insideSubnet() && m_watcher.isLoggedIn()
                       && onlineState == int(DaliController::Online);
    if (ready == m_ready)
        return;
    m_ready = ready;
    m_highlighter->setActive(ready);
    if (!ready)
        m_buffer->clear();
    emit deviceReadyChanged(ready);
}

void DaliDiscoveryDeviceInterface::quietBus()
{
    // Highlight levels still on their way must not mix with the operation's
    // frames: an INITIALISE repeated with a level between is no INITIALISE.
    // The clearing drops the waiting ones and switches the lit ones off; the
    // bus's time for what is already out is waited for by the controller.
    const NodeKey key = m_controller.hostNodeKey();
    const DaliDeviceId device = m_controller.hostDevice();
    const std::uint32_t bus = m_controller.hostBus();
    const int sentBefore = m_nodes.daliLevelsBusyMs(key, device, bus);
    m_buffer->clear();
    m_controller.holdFrames(sentBefore + m_nodes.daliLevelsBusyMs(key, device, bus));
}

void DaliDiscoveryDeviceInterface::discover(ProgressHandler& handler)
{
    quietBus();
    handler.beginStage(FindTotal, 0);
    handler.setText(tr("Searching on %1").arg(deviceName()));
    const QPointer<DaliDiscoveryDeviceInterface> alive(this);
    m_finding = true;
    const bool found = waitForRun(
        FindTotal, DiscoverStallMs, true, handler,
        [this] {
            if (QAction* find = m_controller.action(Dali::FrameType::Frame16, DaliController::Action::FindAddressed))
                find->activate(QAction::Trigger);
        },
        [&, this](int) {
            const DaliBallastModel* model = ballastModel();
            const int rows = model ? model->rowCount() : 0;
            handler.setDetailText(rows < 1 ? tr("No ballasts discovered.")
                                           : tr("%n ballast(s) discovered.", nullptr, rows));
        });
    if (!alive)
        return;
    m_finding = false;
    handler.endStage();
    // Ballasts without a short address answer no query to one: they are
    // counted by a search that gives none of them an address.
    if (found && !m_controller.discoveryReport().stopped && !handler.isCancelled() && m_controller.isOnline()) {
        handler.beginStage(std::uint64_t(DaliController::AddressingTotal), 0);
        handler.setText(tr("Counting ballasts without a short address on %1").arg(deviceName()));
        m_finding = true;
        if (!waitForRun(DaliController::AddressingTotal, AddressingStallMs, true, handler,
                        [this] { m_controller.countUnaddressed(Dali::FrameType::Frame16); }))
            return;
        m_finding = false;
        handler.endStage();
    }
    const Dali::DiscoveryReport& report = m_controller.discoveryReport();
    const bool whole = found && !report.stopped && report.unaddressed >= 0;
    m_gearCount = whole ? report.addressed + 2 * int(report.shared.size()) + report.unaddressed : -1;
    m_gearCountIsMinimum = whole && !report.shared.empty();
    m_unaddressed = whole ? report.unaddressed : -1;
    // Stopped by the user: what was found is what they asked for.
    m_stale = report.stopped && !handler.isCancelled();
    setResult(Dali::discoveryText(report));
}

const Dali::AddressingReport& DaliDiscoveryDeviceInterface::addressingReport() const
{
    return m_controller.addressingReport();
}

bool DaliDiscoveryDeviceInterface::waitForRun(int total, int stallMs, bool cancellable, ProgressHandler& handler,
                                              const std::function<void()>& start,
                                              const std::function<void(int)>& onProgress)
{
    int last = 0;
    std::int64_t lastReport = m_clock();
    const auto connection = connect(&m_controller, &DaliController::progress, this, [&, this](int progress, int) {
        last = progress;
        if (onProgress)
            onProgress(progress);
        handler.setProgress(std::uint64_t(std::max(progress, 0)));
        lastReport = m_clock();
    });
    const QPointer<DaliDiscoveryDeviceInterface> alive(this);
    start();
    // A controller that is not online, or busy, or has no model starts no
    // run and never reports its end: nothing to wait for.
    bool running = m_controller.operation() != DaliController::Idle;
    while (running && last < total) {
        QCoreApplication::processEvents();
        if (!alive)
            return false;
        if (m_clock() - lastReport > stallMs || (cancellable && handler.isCancelled())) {
            m_controller.cancel();
            running = false;
        }
    }
    disconnect(connection);
    return true;
}

void DaliDiscoveryDeviceInterface::setResult(const QString& text)
{
    m_result = text;
    emit resultChanged();
}

bool DaliDiscoveryDeviceInterface::runAddressing(const QString& text, ProgressHandler& handler,
                                                 const std::function<void()>& start, bool countsLeft)
{
    handler.setText(text);
    quietBus();
    handler.beginStage(std::uint64_t(DaliController::AddressingTotal), 0);
    if (!waitForRun(DaliController::AddressingTotal, AddressingStallMs, false, handler, start))
        return false;
    handler.endStage();
    const Dali::AddressingReport& report = m_controller.addressingReport();
    // A run that stopped early leaves the bus as nobody read it.
    if (!report.failure.isEmpty())
        m_stale = true;
    // Those a run found no short address for are still without one; a run
    // cut short did not count the rest. Set before the result, which is read
    // with it.
    if (countsLeft)
        m_unaddressed = report.failure.isEmpty() ? int(report.left.size()) : -1;
    setResult(Dali::addressingText(report));
    return true;
}

void DaliDiscoveryDeviceInterface::resolveClash(int address, ProgressHandler& handler)
{
    runAddressing(tr("Resolving clash at address %1").arg(address + 1), handler,
                  [this, address] {
                      m_controller.setKeptAddresses(m_kept);
                      m_controller.resolveClash(address);
                  });
}

void DaliDiscoveryDeviceInterface::addressBallasts(ProgressHandler& handler)
{
    runAddressing(
        tr("Addressing ballasts on %1").arg(deviceName()), handler,
        [this] {
            m_controller.setKeptAddresses(m_kept);
            if (QAction* run = m_controller.action(Dali::FrameType::Frame16, DaliController::Action::Address))
                run->activate(QAction::Trigger);
        },
        true);
}

void DaliDiscoveryDeviceInterface::readdressAll(ProgressHandler& handler)
{
    // Only a run reports progress; without one the report is an earlier one's.
    bool started = false;
    const auto connection =
        connect(&m_controller, &DaliController::progress, this, [&started](int, int) { started = true; });
    const bool ran = runAddressing(
        tr("Readdressing ballasts on %1").arg(deviceName()), handler,
        [this] {
            m_controller.setKeptAddresses({});
            if (QAction* run = m_controller.action(Dali::FrameType::Frame16, DaliController::Action::ReaddressAll))
                run->activate(QAction::Trigger);
        },
        true);
    if (!ran)
        return; // this interface is gone, and the connection with it
    disconnect(connection);
    if (!started)
        return;
    const Dali::AddressingReport& report = m_controller.addressingReport();
    if (report.failure.isEmpty()) {
        // A short address taken together holds two ballasts at least.
        m_gearCount = int(report.given.size() + report.left.size() + 2 * report.shared.size());
        m_gearCountIsMinimum = !report.shared.empty();
        m_stale = false;
    }
    emit readdressedAll();
}

void DaliDiscoveryDeviceInterface::readdress(int from, int to)
{
    quietBus();
    m_controller.readdress(from, to);
}

#include "appengine/simulation/live_output_manager.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "models/patch_model.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "output/live_output.h"
#include "pellin_core/log_message.h"
#include "pellin_widgets/pellin_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QSignalBlocker>

LiveOutputManager::LiveOutputManager(NodeController& nodes, VeskoStateMachine& modes, PatchModel& patch, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
    , m_modes(modes)
    , m_patch(patch)
    , m_watcher(nodes)
    , m_dmxBuffer(patch)
    , m_dmxHighlighter(m_dmxBuffer, nodes)
    , m_daliBuffer(64)
    , m_daliHighlighter(m_daliBuffer, nodes)
    , m_liveOutputAction(new QAction(this))
    , m_highlightAction(new QAction(this))
{
    m_modeHandler = [this](Mode previous, Mode next) { applyModeChange(previous, next); };
    m_watcher.setNodeKey(NodeKey());
    connect(&m_patch, &PatchModel::universeAboutToChange, &m_daliBuffer, &ChannelHighlightBuffer::clear);
    connect(&m_patch, &PatchModel::universeAboutToChange, this, &LiveOutputManager::clearHighlights);
    connect(&m_patch, &PatchModel::universeChanged, this, [this] { onUniverseChanged(m_patch.universeId()); });
    m_liveOutputAction->setCheckable(true);
    m_highlightAction->setCheckable(true);
    connect(m_liveOutputAction, &QAction::toggled, this, &LiveOutputManager::onLiveOutputToggled);
    connect(m_highlightAction, &QAction::toggled, this, &LiveOutputManager::onHighlightToggled);
    // Highlighting belongs to arranging the patch: leaving that mode ends it.
    if (PellinState* arrange = m_modes.arrangeState())
        connect(arrange, &QState::exited, this, [this] { m_highlightAction->setChecked(false); });
    retranslate();
    updateIcons();
}

LiveOutputManager::~LiveOutputManager()
{
    // The engine's output threads must not post to a receiver this manager
    // installed once the manager is gone.
    if (m_mode == LiveOutput)
        OutputLive::setLiveOutputReceiver(nullptr);
}

void LiveOutputManager::updateIcons()
{
    const std::vector<Icons::Variant> variants = {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}};
    m_liveOutputAction->setIcon(Icons::loadIcon(QStringLiteral("live_output"), variants));
    m_highlightAction->setIcon(Icons::loadIcon(QStringLiteral("highlight_fixtures"), variants));
}

void LiveOutputManager::retranslate()
{
    updateLiveOutputTip();
    setActionText(m_highlightAction, tr("Highlight"), tr("Identify fixtures by setting selected channels to full"));
}

void LiveOutputManager::updateLiveOutputTip()
{
    // On and nothing playing, the lights keep what they had: said where the
    // user looks, in words, so that silence is not taken for a fault.
    const bool waiting = waitsForPlay();
    QString tip = waiting ? tr("Live output is on and waits for Play: the controller's lights follow the "
                               "simulation once it plays.")
                          : tr("Playback simulation on connected fixtures");
    if (m_mode == Off && hasEnded())
        tip = (m_usableAgain ? offeredAgainText() : endedByText()) + QLatin1Char(' ') + tip;
    setActionText(m_liveOutputAction, waiting ? tr("Live Output (waiting for Play)") : tr("Live Output"), tip);

    QString status;
    if (waiting)
        status = tr("Live output waits for Play.");
    else if (m_mode == LiveOutput)
        status = tr("Live output is on.");
    else if (m_mode == Off)
        status = m_usableAgain ? offeredAgainText() : endedByText();
    if (status != m_statusText) {
        m_statusText = status;
        emit statusTextChanged(m_statusText);
    }
}

void LiveOutputManager::setSimulationState(bool playing, bool stopped)
{
    const bool wasStopped = m_simulationStopped;
    m_simulationStopped = stopped;
    // The engine no longer ticks: nothing more reaches the controller, which
    // is told so rather than left to time out.
    if (stopped && !wasStopped && m_mode == LiveOutput)
        tellControllersEnded();
    if (playing == m_simulationPlaying && stopped == wasStopped)
        return;
    m_simulationPlaying = playing;
    // The line says whether the simulation is stopped as it is now, also
    // after an end it explained by a stop that a restart has undone.
    updateLiveOutputTip();
}

void LiveOutputManager::tellControllersEnded()
{
    m_nodes.endLiveOutput(Archive::getDatabaseUniqueId());
}

void LiveOutputManager::onProjectActivated()
{
    updateNodeKey();
    updateControllerStatus();
    if (!m_watcherConnection)
        m_watcherConnection =
            connect(&m_watcher, &NodeWatcher::nodeChanged, this, &LiveOutputManager::updateControllerStatus);
}

void LiveOutputManager::onProjectDeactivated()
{
    disconnect(m_watcherConnection);
    m_watcherConnection = {};
    uncheckBoth();
    m_universe = -1;
    m_universeKind = 0;
    m_status = NotUsable;
    if (m_mode != Off)
        changeMode(Off);
    setNodeKey(NodeKey());
}

void LiveOutputManager::updateNodeKey()
{
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller || controller->getSerialNumber(0).isEmpty()) {
        setNodeKey(NodeKey());
        return;
    }
    setNodeKey(NodeController::keyOf(*controller));
}

void LiveOutputManager::setNodeKey(const NodeKey& key)
{
    if (key == m_watcher.nodeKey())
        return;
    m_watcher.setNodeKey(key);
    m_dmxHighlighter.setNodeKey(key);
    m_daliHighlighter.setNodeKey(key);
}

void LiveOutputManager::setPatchRecordHighlighted(std::uint16_t address, const QByteArray& values, bool on)
{
    if (m_universeKind == 0)
        return;
    // A record of a universe removed meanwhile (its patch view not told yet)
    // must not light channels on whatever took its address.
    if (!Archive::findObject<Universe>(Archive::ObjectId(m_universe))) {
        logMessage(LogCategory::Output, LogLevel::Normal, "Highlight of address %u ignored: universe %d is gone",
                   unsigned(address), int(m_universe));
        return;
    }
    if (m_universeKind == std::uint16_t(OutputProtocol::Dali))
        m_daliBuffer.setChannel(address, on);
    else
        m_dmxBuffer.setPatchRecordHighlighted(address, values, on);
}

void LiveOutputManager::clearHighlights()
{
    if (m_universeKind == 0)
        return;
    if (m_universeKind == std::uint16_t(OutputProtocol::Dali))
        m_daliBuffer.clear();
    else
        m_dmxBuffer.clearChannels();
}

void LiveOutputManager::onUniverseChanged(std::int32_t universeId)
{
    const auto universe =
        universeId < 0 ? Archive::ConstObjectPtr<Universe>() : Archive::findObject<Universe>(Archive::ObjectId(universeId));
    m_universe = universe ? universeId : -1;
    m_universeKind = universe ? static_cast<std::uint16_t>(universe->getAddress().getProtocol()) : 0;
    updateDaliTarget();
    if (m_mode == Highlight)
        applyHighlighters();
}

void LiveOutputManager::updateDaliTarget()
{
    if (m_universeKind != std::uint16_t(OutputProtocol::Dali))
        return;
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(m_universe));
    if (!universe)
        return;
    const std::uint32_t interface = universe->getAddress().getNumber();
    const UsageRecords::ObjectRef host = UsageTracker::getDaliInterfaceHost(interface);
    const std::uint32_t bus = UsageTracker::getDaliInterfaceHostBus(interface);
    const DaliOutputTarget target = NodeController::resolveOutputTarget(host.arrayId, host.objectId, bus);
    m_daliHighlighter.setDevice(target.device, bus);
}

void LiveOutputManager::applyHighlighters()
{
    const bool dmx = m_universeKind != 0 && m_universeKind != std::uint16_t(OutputProtocol::Dali)
                     && m_universeKind != std::uint16_t(OutputProtocol::CorvaneBrevlox);
    m_dmxHighlighter.setActive(dmx);
    m_daliHighlighter.setActive(m_universeKind == std::uint16_t(OutputProtocol::Dali));
}

void LiveOutputManager::updateControllerStatus()
{
    const ControllerStatus before = m_status;
    m_status = NotUsable;
    if (!m_watcher.nodeKey().getSerialNumber().isEmpty() && m_watcher.isDirectlyConnected() && m_watcher.hasProject()
        && !(m_watcher.nodeInfo().flags & (OutsideSubnet | FirmwareMismatch))
        && m_watcher.isRunningProject(Archive::getDatabaseUniqueId())) {
        m_status = m_watcher.isLoggedIn() ? Usable : NotLoggedIn;
    }
    m_usableAgain = m_status == Usable && m_mode == Off && hasEnded() && (m_usableAgain || before != Usable);
    if (m_status != Usable) {
        // Ended by the controller rather than the user: the button goes off,
        // and its tip says why until the user switches it on again.
        if (m_mode != Off && !m_watcher.nodeKey().getSerialNumber().isEmpty()) {
            m_endedBy = endedText();
            m_endedByOwnPlayback = false;
            m_endedByLostConnection = !m_watcher.isConnected();
        }
        uncheckBoth();
        updateLiveOutputTip();
        return;
    }
    followControllersLiveOutput();
    // Usable again after the controller's side ended it: the line says that
    // one click brings it back.
    updateLiveOutputTip();
}

void LiveOutputManager::followControllersLiveOutput()
{
    if (m_mode != LiveOutput)
        return;
    // Only a controller that has reported following live output is taken at
    // its word when it reports the end: one that never reports it does not
    // end live output by its silence.
    const bool following = m_watcher.nodeInfo().statusWord & NodeInfo::LiveOutputBit;
    if (following) {
        m_controllerFollowed = true;
        return;
    }
    if (!m_controllerFollowed)
        return;
    m_endedByLostConnection = false;
    m_usableAgain = false;
    m_endedBy.clear();
    m_endedByOwnPlayback = true;
    uncheckBoth();
    updateLiveOutputTip();
}

QString LiveOutputManager::endedByText() const
{
    if (!m_endedByOwnPlayback)
        return m_endedBy;
    // Worded from the simulation's state now: a stop that a Play or the
    // simulation's own restart has undone since is not told as if it held.
    const QString name = m_watcher.displayName();
    return m_simulationStopped
               ? tr("Live output ended: the simulation was stopped and %1 runs its own playback again.").arg(name)
               : tr("Live output ended: %1 runs its own playback again.").arg(name);
}

QString LiveOutputManager::offeredAgainText() const
{
    const QString name = m_watcher.displayName();
    if (m_endedByLostConnection)
        return tr("%1 is back: click Live Output to switch it on again.").arg(name);
    return tr("%1 is ready again: click Live Output to switch it on again.").arg(name);
}

QString LiveOutputManager::endedText() const
{
    const QString name = m_watcher.displayName();
    if (!m_watcher.isConnected())
        return tr("Live output ended: the connection to %1 was lost.").arg(name);
    if (!m_watcher.isRunningProject(Archive::getDatabaseUniqueId()))
        return tr("Live output ended: %1 no longer runs this project.").arg(name);
    if (!m_watcher.isLoggedIn())
        return tr("Live output ended: %1 asks for the log-in again.").arg(name);
    return tr("Live output ended: %1 can no longer take it.").arg(name);
}

void LiveOutputManager::onControllerChanged()
{
    updateNodeKey();
}

void LiveOutputManager::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    // Live output frames are addressed by the engine's own drivers; only the
    // highlight record carries a supply's address of its own.
    m_dmxBuffer.onPowerSuppliesChanged(signal);
}

void LiveOutputManager::onRemoteDeviceArrayChanged()
{
    // Live output resolves the host of each DALI command as it is sent; the
    // DALI highlight follows the unit hosting its bus.
    updateDaliTarget();
}

void LiveOutputManager::onLiveOutputToggled(bool checked)
{
    if (!checked) {
        leaveMode(LiveOutput);
        return;
    }
    if (enterMode(m_liveOutputAction, LiveOutput))
        m_highlightAction->setChecked(false);
}

void LiveOutputManager::onHighlightToggled(bool checked)
{
    if (!checked) {
        leaveMode(Highlight);
        return;
    }
    if (enterMode(m_highlightAction, Highlight))
        m_liveOutputAction->setChecked(false);
}

bool LiveOutputManager::enterMode(QAction* action, Mode mode)
{
    if (m_status != Usable) {
        const bool accepted = m_enableHelper && m_enableHelper(*this, mode);
        {
            const QSignalBlocker blocker(action);
            action->setChecked(accepted);
        }
        if (!accepted)
            return false;
    }
    if (m_mode != mode)
        changeMode(mode);
    return true;
}

void LiveOutputManager::leaveMode(Mode mode)
{
    if (m_mode == mode)
        changeMode(Off);
}

void LiveOutputManager::changeMode(Mode next)
{
    const Mode previous = m_mode;
    m_mode = next;
    m_controllerFollowed = false;
    if (next != Off) {
        m_endedBy.clear();
        m_endedByOwnPlayback = false;
        m_usableAgain = false;
    }
    m_modeHandler(previous, next);
    updateLiveOutputTip();
}

void LiveOutputManager::applyModeChange(Mode previous, Mode next)
{
    if (previous == Highlight) {
        m_dmxHighlighter.setActive(false);
        m_daliHighlighter.setActive(false);
    }
    if (previous == LiveOutput) {
        // Frames still queued for the node controller are dropped there.
        OutputLive::setLiveOutputReceiver(nullptr);
    }
    // Whatever ended (live output for highlighting or the other way round,
    // or either for off), the controllers hear of it at once and take back
    // their own playback until the next mode's first record.
    if (previous != Off)
        tellControllersEnded();
    if (next == Highlight)
        applyHighlighters();
    if (next == LiveOutput) {
        // From the next pass on the engine's output drivers post their
        // frames to the node controller, which sends each to its controller,
        // on time also on a machine whose every processor is busy.
        OutputLive::setLiveOutputReceiver(&m_nodes, OutputLive::ReceiverScheduling::RealTime);
    }
}

void LiveOutputManager::uncheckBoth()
{
    m_liveOutputAction->setChecked(false);
    m_highlightAction->setChecked(false);
}

#include "appengine/simulation/live_output_manager.h"

#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "output/live_output.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/vesko_state_machine.h"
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
    , m_liveOutputAction(new QAction(this))
    , m_highlightAction(new QAction(this))
{
    m_modeHandler = [this](Mode previous, Mode next) { applyModeChange(previous, next); };
    m_watcher.setNodeKey(NodeKey());
    m_liveOutputAction->setCheckable(true);
    m_highlightAction->setCheckable(true);
    connect(m_liveOutputAction, &QAction::toggled, this, &LiveOutputManager::onLiveOutputToggled);
    connect(m_highlightAction, &QAction::toggled, this, &LiveOutputManager::onHighlightToggled);
    // Highlighting belongs to arranging the patch: leaving that mode ends it.
    if (PellinState* arrange = m_modes.state(QStringLiteral("Arrange")))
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
    setActionText(m_liveOutputAction, tr("Live Output"), tr("Playback simulation on connected fixtures"));
    setActionText(m_highlightAction, tr("Highlight"), tr("Identify fixtures by setting selected channels to full"));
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
}

void LiveOutputManager::updateControllerStatus()
{
    m_status = NotUsable;
    if (!m_watcher.nodeKey().getSerialNumber().isEmpty() && m_watcher.isDirectlyConnected() && m_watcher.hasProject()
        && !(m_watcher.nodeInfo().flags & (OutsideSubnet | FirmwareMismatch))
        && m_watcher.isRunningProject(Archive::getDatabaseUniqueId())) {
        m_status = m_watcher.isLoggedIn() ? Usable : NotLoggedIn;
    }
    if (m_status != Usable)
        uncheckBoth();
}

void LiveOutputManager::onControllerChanged()
{
    updateNodeKey();
}

void LiveOutputManager::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal&)
{
    // Only the patch highlight's record carries a power supply's address;
    // live output frames are addressed by the engine's own drivers.
}

void LiveOutputManager::onRemoteDeviceArrayChanged()
{
    // Only the DALI highlight follows the device hosting its bus; live output
    // resolves the host of each DALI command as it is sent.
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
    m_modeHandler(previous, next);
}

void LiveOutputManager::applyModeChange(Mode previous, Mode next)
{
    if (previous == LiveOutput) {
        // Frames still queued for the node controller are dropped there.
        OutputLive::setLiveOutputReceiver(nullptr);
    }
    if (next == LiveOutput) {
        // From the next pass on the engine's output drivers post their
        // frames to the node controller, which sends each to its controller.
        OutputLive::setLiveOutputReceiver(&m_nodes);
    }
    if (next == Off) {
        // The nodes take back their own playback.
        m_nodes.endLiveOutput(Archive::getDatabaseUniqueId());
    }
}

void LiveOutputManager::uncheckBoth()
{
    m_liveOutputAction->setChecked(false);
    m_highlightAction->setChecked(false);
}

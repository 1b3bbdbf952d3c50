#include "appengine/simulation/live_output_manager.h"

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "node_network/upload_result.h"
#include "output/live_output.h"
#include "pellin_core/id_change_set.h"
#include "pellin_widgets/pellin_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QLocale>
#include <QSignalBlocker>

#include <utility>

LiveOutputManager::LiveOutputManager(NodeController& nodes, VeskoStateMachine& modes,
                                     const VeskoSelectionManager& selection, PatchCache& patch, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
    , m_modes(modes)
    , m_selection(selection)
    , m_patch(patch)
    , m_watcher(nodes)
    , m_highlighter(nodes, patch)
    , m_liveOutputAction(new QAction(this))
    , m_highlightAction(new QAction(this))
{
    m_modeHandler = [this](Mode previous, Mode next) { applyModeChange(previous, next); };
    m_watcher.setNodeKey(NodeKey());
    connect(&m_selection, &SelectionManager::selectionChanged, this, &LiveOutputManager::onSelectionChanged);
    connect(&m_patch, &PatchCache::patchChanged, &m_highlighter, &SelectionHighlighter::refresh);
    connect(&m_highlighter, &SelectionHighlighter::unlitChanged, this, &LiveOutputManager::updateLiveOutputTip);
    m_liveOutputAction->setCheckable(true);
    m_highlightAction->setCheckable(true);
    connect(m_liveOutputAction, &QAction::toggled, this, &LiveOutputManager::onLiveOutputToggled);
    connect(m_highlightAction, &QAction::toggled, this, &LiveOutputManager::onHighlightToggled);
    connect(&m_nodes, &NodeController::nodeUploadResult, this, &LiveOutputManager::onUploadResult);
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
    // Paused, the engine still sends what the plan shows: said as it is,
    // never as waiting while the lights follow the desktop.
    const bool paused = holdsPaused();
    QString tip = waiting ? tr("Live output is on and waits for Play: the controller's lights follow the "
                               "simulation once it plays.")
                  : paused ? tr("Live output is on and the simulation is paused: the controller's lights hold what "
                                "the plan shows, an editor's preview included, and follow the simulation again at "
                                "Play.")
                           : tr("Playback simulation on connected fixtures");
    if (m_mode == Off && hasEnded())
        tip = (m_usableAgain ? offeredAgainText() : endedByText()) + QLatin1Char(' ') + tip;
    const QString text = waiting ? tr("Live Output (waiting for Play)")
                         : paused ? tr("Live Output (paused)")
                                  : tr("Live Output");
    setActionText(m_liveOutputAction, text, tip);

    QString status;
    if (m_mode == Highlight && m_replaced == LiveOutput)
        status = tr("Live output ended: Highlight is on.");
    else if (m_mode == LiveOutput && m_replaced == Highlight)
        status = waiting ? tr("Highlight ended: live output waits for Play.") : tr("Highlight ended: live output is on.");
    else if (waiting && m_simulationStopped)
        status = tr("Live output waits for Play: %1 runs its own playback until then.").arg(m_watcher.displayName());
    else if (waiting)
        status = tr("Live output waits for Play.");
    else if (paused)
        status = tr("Live output is on, paused: the controller's lights hold what the plan shows.");
    else if (m_mode == LiveOutput)
        status = tr("Live output is on.");
    else if (m_mode == Off && m_switchedOffByUser && !hasEnded())
        status = tr("Live output is off: %1 runs its own playback again.").arg(m_watcher.displayName());
    else if (m_mode == Off)
        status = m_usableAgain ? offeredAgainText() : endedByText();
    // What a delete or its undo did at the controller is said in place of
    // "on": the button shows that, and beside the simulation's clock the
    // line has room for two short lines only.
    if (m_mode == LiveOutput && !m_outputsChangedText.isEmpty())
        status = m_outputsChangedText;
    // The controller runs its own playback: of the project as uploaded,
    // without the edits since, which the user is told need an upload. So it
    // does under Highlight, which lights only the selection over it.
    if (m_mode == Off || m_mode == Highlight || (waiting && m_simulationStopped)) {
        const QString held = heldUploadText(status.isEmpty());
        if (!held.isEmpty())
            status = status.isEmpty() ? held : status + QLatin1Char(' ') + held;
    }
    if (m_mode == Highlight) {
        const QString unlit = m_highlighter.unlitText();
        if (!unlit.isEmpty())
            status = status.isEmpty() ? unlit : status + QLatin1Char(' ') + unlit;
    }
    if (status != m_statusText) {
        m_statusText = status;
        emit statusTextChanged(m_statusText);
    }
}

QString LiveOutputManager::heldUploadText(bool named) const
{
    // No project open (closing empties its undo steps): nothing to say.
    if (!m_editedSinceUpload || m_watcher.nodeKey().isNull() || !Archive::isDatabaseOpen(Archive::getCurrentDatabase()))
        return {};
    const QUuid project = Archive::getDatabaseUniqueId();
    if (!m_watcher.isRunningProject(project))
        return {};
    const std::optional<CompletedUploads::Upload> upload = m_nodes.lastCompletedUpload(m_watcher.nodeKey());
    const bool known = upload && upload->project == project && upload->completed.isValid();
    const QString time = known ? QLocale().toString(upload->completed.toLocalTime().time(), QLocale::ShortFormat)
                               : QString();
    if (named)
        return known ? tr("%1 runs the upload of %2: the edits since need an upload.").arg(m_watcher.displayName(), time)
                     : tr("%1 runs this project as uploaded before: the edits since need an upload.")
                           .arg(m_watcher.displayName());
    return known ? tr("It runs the upload of %1: the edits since need an upload.").arg(time)
                 : tr("It runs this project as uploaded before: the edits since need an upload.");
}

void LiveOutputManager::onProjectEdited()
{
    // The switch between the modes was the last thing done no longer.
    const bool noticeDropped = dropSwitchNotice();
    if (m_editedSinceUpload && !noticeDropped)
        return;
    m_editedSinceUpload = true;
    updateLiveOutputTip();
}

bool LiveOutputManager::dropSwitchNotice()
{
    // Which mode the other ended is said as the answer to the click that
    // switched: once the user does something else, or the controller's
    // state changes, it answers nothing the line shows and would read as
    // news about that later step.
    return std::exchange(m_replaced, Off) != Off;
}

void LiveOutputManager::onUploadResult(const NodeKey& key, int result)
{
    if (key != m_watcher.nodeKey())
        return;
    if (dropSwitchNotice() && result != int(UploadResult::Success))
        updateLiveOutputTip();
    if (result != int(UploadResult::Success))
        return;
    // The controller took the project as it is now.
    m_editedSinceUpload = false;
    // It runs the new upload from its start: an end of live output before
    // it, and the offer to switch it on again, are over.
    if (m_mode == Off && m_usableAgain)
        forgetEnd();
    updateLiveOutputTip();
}

void LiveOutputManager::setSimulationState(bool playing, bool stopped)
{
    const bool wasStopped = m_simulationStopped;
    m_simulationStopped = stopped;
    // The engine no longer ticks: nothing more reaches the controller, which
    // is told so rather than left to time out. Live output itself stays on
    // and waits for the next Play: the controller's own playback, which it
    // takes up meanwhile, is what this end asked for, not an end of its own.
    if (stopped && !wasStopped && m_mode == LiveOutput)
        endAfterLastFrames();
    followSimulationWithReceiver();
    if (playing == m_simulationPlaying && stopped == wasStopped)
        return;
    m_simulationPlaying = playing;
    // What a delete or an undo did at the controller held while it sent;
    // once stopped the controller holds none of it.
    if (stopped)
        m_outputsChangedText.clear();
    // Stopped while live output was off and offered again: the offer
    // answered an end the stop has left behind.
    if (stopped && !wasStopped && m_mode == Off && m_usableAgain)
        forgetEnd();
    // The line says whether the simulation is stopped as it is now, also
    // after an end it explained by a stop that a restart has undone.
    updateLiveOutputTip();
}

void LiveOutputManager::forgetEnd()
{
    m_endedBy.clear();
    m_endedByOwnPlayback = false;
    m_endedByLostConnection = false;
    m_usableAgain = false;
}

void LiveOutputManager::endAfterLastFrames()
{
    m_controllerFollowed = false;
    // What the engine sent as it stopped is what the desktop shows: a
    // discarded edit's level put back, a preview let go. Those frames are
    // still queued to the node controller, which drops them once live output
    // is off; so the receiver stays until they are taken and the end is
    // told after them. Otherwise the controller keeps the preview's last
    // level (DALI gear holds what it was sent last) where the desktop shows
    // another.
    m_endAfterFramesPending = true;
    QMetaObject::invokeMethod(this, &LiveOutputManager::finishEndAfterLastFrames, Qt::QueuedConnection);
}

void LiveOutputManager::finishEndAfterLastFrames()
{
    if (!std::exchange(m_endAfterFramesPending, false))
        return;
    followSimulationWithReceiver();
    // A Play since sends again, and a mode change told the end itself.
    if (m_mode == LiveOutput && m_simulationStopped)
        tellControllersEnded();
}

void LiveOutputManager::followSimulationWithReceiver()
{
    // Stopped, the engine's last passes (an editor's preview let go, the
    // project's strategy taken up again) would still post frames: one sent
    // after the end opens live output again at the controller, which then
    // holds a level the desktop does not show until its wait runs out. So
    // nothing leaves the engine until the simulation runs again.
    const bool sending = m_mode == LiveOutput && (!m_simulationStopped || m_endAfterFramesPending);
    const bool installed = OutputLive::liveOutputReceiver() == &m_nodes;
    if (sending == installed)
        return;
    if (!sending) {
        OutputLive::setLiveOutputReceiver(nullptr);
        return;
    }
    // From the next pass on the engine's output drivers post their frames to
    // the node controller, which sends each to its controller, on time also
    // on a machine whose every processor is busy. DALI levels go out only
    // when they change: those the engine posted while stopped were dropped,
    // so it sends every level it plays anew.
    OutputLive::setLiveOutputReceiver(&m_nodes, OutputLive::ReceiverScheduling::RealTime);
    OutputLive::renewDaliOutput();
}

void LiveOutputManager::tellControllersEnded()
{
    m_nodes.endLiveOutput(Archive::getDatabaseUniqueId());
}

void LiveOutputManager::onProjectActivated()
{
    m_switchedOffByUser = false;
    m_editedSinceUpload = false;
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
    m_highlighter.setNodeKey(key);
}

void LiveOutputManager::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Only a change of the fixtures changes what is lit; while highlight is
    // off nothing is worked out at all.
    if (m_mode != Highlight
        || (!deselected.containsArray(VeskoSelectionManager::Fixtures) && !selected.containsArray(VeskoSelectionManager::Fixtures)))
        return;
    m_highlighter.setFixtures(selectedFixtures());
}

std::vector<std::uint32_t> LiveOutputManager::selectedFixtures() const
{
    std::vector<std::uint32_t> fixtures;
    const Pellin::Bitvector& selected = m_selection.selection(VeskoSelectionManager::Fixtures);
    for (std::size_t id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
        fixtures.push_back(std::uint32_t(id));
    return fixtures;
}

void LiveOutputManager::updateControllerStatus()
{
    const ControllerStatus before = m_status;
    const bool wasConnected = m_watcherWasConnected;
    m_watcherWasConnected = m_watcher.isConnected();
    m_status = NotUsable;
    // A unit still to name itself on its session may be another one put in
    // the controller's place: nothing it reported is taken as the
    // controller's until it has.
    if (!m_watcher.nodeKey().getSerialNumber().isEmpty() && m_watcher.isDirectlyConnected()
        && !m_watcher.awaitsIdentity() && m_watcher.hasProject()
        && !(m_watcher.nodeInfo().flags & (OutsideSubnet | FirmwareMismatch))
        && m_watcher.isRunningProject(Archive::getDatabaseUniqueId())) {
        m_status = m_watcher.isLoggedIn() ? Usable : NotLoggedIn;
    }
    if (m_status != before || m_watcherWasConnected != wasConnected)
        dropSwitchNotice();
    m_usableAgain = m_status == Usable && m_mode == Off && hasEnded() && (m_usableAgain || before != Usable);
    if (m_status != Usable) {
        // Ended by the controller rather than the user: the button goes off,
        // and its tip says why until the user switches it on again.
        if (m_mode != Off && !m_watcher.nodeKey().getSerialNumber().isEmpty()) {
            m_endedBy = endedText();
            m_endedByOwnPlayback = false;
            m_endedByLostConnection = !m_watcher.isConnected();
        } else if (m_mode == Off && m_endedByLostConnection && !m_endedBy.isEmpty()) {
            // The loss the line named ends when the controller is back: the
            // line then says what holds now, not a connection lost beside a
            // card saying Connected (and the loss again if it goes again).
            m_endedBy = m_watcher.isConnected() ? backUnusableText() : endedText();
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
    // Stopped, the controller was told that live output ended and runs its
    // own playback: a report of that, or one sent before it heard, says
    // nothing about the live output that waits for Play.
    if (m_mode != LiveOutput || m_simulationStopped)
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

QString LiveOutputManager::backUnusableText() const
{
    const QString name = m_watcher.displayName();
    if (m_watcher.awaitsIdentity())
        return identifyingText();
    if (!m_watcher.isRunningProject(Archive::getDatabaseUniqueId()))
        return tr("%1 is back but no longer runs this project: upload it to use live output again.").arg(name);
    if (!m_watcher.isLoggedIn())
        return tr("%1 is back and asks for the log-in: click Live Output to log in again.").arg(name);
    return tr("%1 is back but cannot take live output now.").arg(name);
}

QString LiveOutputManager::identifyingText() const
{
    return tr("Live output ended: %1 answers at its address again and has not said yet which controller it is. "
              "Live output can be switched on again once it has.")
        .arg(m_watcher.displayName());
}

QString LiveOutputManager::endedText() const
{
    const QString name = m_watcher.displayName();
    if (m_watcher.awaitsIdentity())
        return identifyingText();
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
    // highlight records carry a supply's address of their own.
    if (signal.getChanges())
        m_highlighter.refresh();
}

void LiveOutputManager::onRemoteDeviceArrayChanged()
{
    // Live output resolves the host of each DALI command as it is sent; the
    // DALI highlight follows the unit hosting its bus.
    m_highlighter.refresh();
}

void LiveOutputManager::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_highlighter.refresh();
    // Waiting for Play the controller holds none of the desktop's universes:
    // a delete lets go of nothing there, and an undo holds nothing again.
    if (m_mode != LiveOutput || waitsForPlay() || !signal.getChanges())
        return;
    QStringList said;
    for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
        const Archive::ConstObjectPtr<Universe> before(change.before);
        const Archive::ConstObjectPtr<Universe> after(change.after);
        if (before && !after) {
            m_releasedOutputs.insert(change.objectId);
            said << tr("%1 deleted: the controller let it go.")
                        .arg(UniverseModel::universeName(*before));
        } else if (!before && after && m_releasedOutputs.erase(change.objectId) > 0) {
            // Only what this live output let go comes back (Undo); an
            // output added meanwhile is held as every other one.
            said << tr("%1 is back: the controller holds it again.")
                        .arg(UniverseModel::universeName(*after));
        }
    }
    if (said.isEmpty())
        return;
    m_outputsChangedText = said.join(QLatin1Char(' '));
    updateLiveOutputTip();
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
    if (m_mode != mode)
        return;
    // The program's own ends (a lost connection, the controller's own
    // playback) set their reason before they uncheck; a project closing
    // has let go of its controller's watch first.
    m_switchedOffByUser = mode == LiveOutput && !hasEnded() && bool(m_watcherConnection);
    changeMode(Off);
}

void LiveOutputManager::changeMode(Mode next)
{
    const Mode previous = m_mode;
    m_mode = next;
    // Both drive the same universes of the controller, so one ends the
    // other: the status line says which ended, as long as the other is on.
    m_replaced = previous != Off && next != Off && previous != next ? previous : Off;
    m_controllerFollowed = false;
    m_endAfterFramesPending = false;
    m_outputsChangedText.clear();
    m_releasedOutputs.clear();
    if (next != Off) {
        m_switchedOffByUser = false;
        m_endedBy.clear();
        m_endedByOwnPlayback = false;
        m_usableAgain = false;
    }
    m_modeHandler(previous, next);
    updateLiveOutputTip();
}

void LiveOutputManager::applyModeChange(Mode previous, Mode next)
{
    if (previous == Highlight)
        m_highlighter.setActive(false);
    // Frames still queued for the node controller are dropped there.
    if (previous == LiveOutput)
        followSimulationWithReceiver();
    // Whatever ended (live output for highlighting or the other way round,
    // or either for off), the controllers hear of it at once and take back
    // their own playback until the next mode's first record.
    if (previous != Off)
        tellControllersEnded();
    if (next == Highlight) {
        m_highlighter.setFixtures(selectedFixtures());
        m_highlighter.setActive(true);
    }
    if (next == LiveOutput)
        followSimulationWithReceiver();
}

void LiveOutputManager::uncheckBoth()
{
    m_liveOutputAction->setChecked(false);
    m_highlightAction->setChecked(false);
}

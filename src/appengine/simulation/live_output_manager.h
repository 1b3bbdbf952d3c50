#pragma once

// Lets the desktop drive the real lights of the project's controller: live
// output sends the playback engine's output (whatever the simulation plays)
// to the connected controller in place of its own playback; highlight mode
// identifies the selected fixtures (on the plan, in the browser or in the
// patch grid) on every output they are patched to. The two modes are two
// checkable actions that exclude each other, since both drive the same
// universes of the controller (the status line says which one the other
// ended), offered only while the project's controller is reachable on the
// local network, runs this very project and the user is logged in to it.

#include "appengine/simulation/selection_highlighter.h"
#include "model/output/node_key.h"
#include "node_network/node_watcher.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class IdChangeSet;
class NodeController;
class PatchCache;
class QAction;
class VeskoSelectionManager;
class VeskoStateMachine;

class LiveOutputManager : public QObject
{
    Q_OBJECT

public:
    enum Mode : std::int32_t { Off = 0, LiveOutput = 1, Highlight = 2 };
    // 0 not usable, 1 runs this project but nobody is logged in, 2 usable.
    enum ControllerStatus : std::int32_t { NotUsable = 0, NotLoggedIn = 1, Usable = 2 };
    // The step-by-step dialog that leads the user to a usable controller
    // (connect, log in) before a mode starts; true when the user finished it.
    // Without one, a mode asked for on an unusable controller stays off.
    using EnableHelper = std::function<bool(LiveOutputManager& manager, Mode mode)>;

    LiveOutputManager(NodeController& nodes, VeskoStateMachine& modes, const VeskoSelectionManager& selection,
                      PatchCache& patch, QObject* parent = nullptr);
    ~LiveOutputManager() override;

    QAction* liveOutputAction() const { return m_liveOutputAction; }
    QAction* highlightAction() const { return m_highlightAction; }
    ControllerStatus controllerStatus() const { return m_status; }
    Mode mode() const { return m_mode; }
    const NodeKey& watchedKey() const { return m_watcher.nodeKey(); }
    void setEnableHelper(EnableHelper helper) { m_enableHelper = std::move(helper); }

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    void onProjectActivated();
    // Back to off, live output ended on every node, no controller watched.
    void onProjectDeactivated();
    // Re-evaluates whether the watched controller is usable; unusable ends
    // either mode. Also after the project's working folder changed.
    void updateControllerStatus();
    // Watches controller 0 of the open project (none without its serial
    // number).
    void updateNodeKey();
    void setNodeKey(const NodeKey& key);

    const SelectionHighlighter& highlighter() const { return m_highlighter; }

    // Whether the simulation plays, and whether it is stopped: live output
    // sends only what the engine outputs, so while it is on and the
    // simulation does not play, its text, tip and status line say that it
    // waits for Play. Stopped, the engine outputs nothing more: the
    // controllers are told that live output ended, so that they take back
    // their own playback at once rather than when their wait for the next
    // record runs out; live output stays on and waits for the next Play,
    // which sends to them again. While the simulation runs, a controller
    // that reports the end ends it here too: the button follows what the
    // lights do.
    void setSimulationState(bool playing, bool stopped);
    // On with the simulation stopped: nothing leaves the engine until Play.
    bool waitsForPlay() const { return m_mode == LiveOutput && m_simulationStopped; }
    // On with the simulation paused: the controller's lights hold what the
    // plan shows, an editor's preview included, until Play goes on.
    bool holdsPaused() const { return m_mode == LiveOutput && !m_simulationStopped && !m_simulationPlaying; }
    // What live output does, in one line for the window's status line: on
    // and waiting for Play, on, why the controller's side ended it, or,
    // once the controller can take it again, that one click brings it
    // back; switched off by the user, that the controller plays its own
    // project again (its lights keep what they had until it does).
    QString statusText() const { return m_statusText; }

    // A step of the user's was done, undone or redone: the controller holds
    // the project as uploaded, not these edits, until the next upload, and
    // while it runs its own playback the status line says so (with the time
    // of that upload).
    void onProjectEdited();
    // Follow the open project's edits.
    void onControllerChanged();
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onRemoteDeviceArrayChanged();
    // A universe renumbered, moved or deleted: the highlight follows.
    // Under live output an output deleted is released at the controller,
    // and one brought back by Undo held again: the status line says which.
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

signals:
    // The status line's text changed.
    void statusTextChanged(const QString& text);

private:
    // The Live Output action's text and tip and the status line follow the
    // mode, the simulation and why the last live output ended.
    void updateLiveOutputTip();
    // Forgets which mode the last switch ended: whether there was one.
    bool dropSwitchNotice();
    // Tells every connected controller that live output (or highlighting)
    // ended, so that none waits for a record that no longer comes.
    void tellControllersEnded();
    // The simulation stopped under live output: the frames the engine sent
    // as it stopped (an editor's preview let go, a discarded edit put back)
    // still reach the controllers, then they are told the end.
    void endAfterLastFrames();
    void finishEndAfterLastFrames();
    // The engine's frames reach the node controller only while live output
    // is on and the simulation is not stopped.
    void followSimulationWithReceiver();
    void onLiveOutputToggled(bool checked);
    void onHighlightToggled(bool checked);
    // The shared road of both actions: true when the mode was entered.
    bool enterMode(QAction* action, Mode mode);
    void leaveMode(Mode mode);
    void changeMode(Mode next);
    // Applies a mode change: ends the old mode, starts the new one.
    void applyModeChange(Mode previous, Mode next);
    void uncheckBoth();
    // Why the controller's state ends live output, in words.
    QString endedText() const;
    // The controller's session is back and the unit on it has not named
    // itself yet.
    QString identifyingText() const;
    // The controller is connected again after the loss that ended live
    // output, and cannot take it yet: why, in words of the state now.
    QString backUnusableText() const;
    // Why the controller's side ended the last live output, in words of the
    // state now; empty when it did not.
    QString endedByText() const;
    bool hasEnded() const { return m_endedByOwnPlayback || !m_endedBy.isEmpty(); }
    // The end and its offer again no longer hold (a stop, a new upload): the line drops them.
    void forgetEnd();
    // Once the controller can take it again after its side ended it: that
    // one click on the button switches it back on.
    QString offeredAgainText() const;
    // Edited since the controller took the project: that it runs the
    // upload (of its time when known) and the edits need another; empty
    // when nothing was edited since or it runs another project. `named`
    // names the controller, else "It" begins the sentence.
    QString heldUploadText(bool named) const;
    void onUploadResult(const NodeKey& key, int result);
    // Live output follows what the controller reports: once it reported its
    // outputs following the desktop, its report of the end (after Stop, or
    // a wait for records that ran out) ends live output here too.
    void followControllersLiveOutput();
    // The selected fixtures, for the highlighter.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    std::vector<std::uint32_t> selectedFixtures() const;

    NodeController& m_nodes;
    VeskoStateMachine& m_modes;
    const VeskoSelectionManager& m_selection;
    PatchCache& m_patch;
    NodeWatcher m_watcher;
    SelectionHighlighter m_highlighter;
    QAction* m_liveOutputAction;
    QAction* m_highlightAction;
    ControllerStatus m_status = NotUsable;
    Mode m_mode = Off;
    // The mode the one on now ended as it came on; Off for none.
    Mode m_replaced = Off;
    // Whether the controller was connected when its state was last read.
    bool m_watcherWasConnected = false;
    bool m_simulationPlaying = false;
    bool m_simulationStopped = true;
    QString m_statusText;
    // The outputs the last edit took from or gave back to live output.
    QString m_outputsChangedText;
    // The outputs deleted under this live output, which an Undo brings back.
    std::set<std::uint32_t> m_releasedOutputs;
    // Why the controller's side ended the last live output or highlight;
    // empty once the user switches one on again.
    QString m_endedBy;
    // The controller reported its own playback again: worded when shown,
    // since whether the simulation is stopped changes after the end.
    bool m_endedByOwnPlayback = false;
    // It ended because the connection was lost; the controller became
    // usable since it ended, so live output is offered again.
    bool m_endedByLostConnection = false;
    bool m_usableAgain = false;
    // The user switched live output off (no end from the controller's side).
    bool m_switchedOffByUser = false;
    // The controller reported following this live output.
    bool m_controllerFollowed = false;
    // A step was done, undone or redone since the last upload to the
    // controller (or since the project opened).
    bool m_editedSinceUpload = false;
    std::function<void(Mode previous, Mode next)> m_modeHandler;
    EnableHelper m_enableHelper;
    // The stop's last frames are on their way to the controllers: the end
    // follows them.
    bool m_endAfterFramesPending = false;
    QMetaObject::Connection m_watcherConnection;
};

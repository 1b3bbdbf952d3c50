// The engine's wiring of the station preview windows: each window gets a
// simulated link of its own over the playback engine, opens over the main
// window (not over whatever window happens to be active, which may be a
// dialog that closes and takes the preview with it), reads the
// orientation the real panel reports from the node table, turns the
// station's orientation with the window's Rotate, and shows the
// simulation's site time on the panel's clock.

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/session_memory.h"
#include "appengine/simulation/simulated_station_comms_interface.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "archive/access.h"
#include "node_network/node_controller.h"
#include "pellin_core/id_set.h"
#include "plan/plan_feedback.h"
#include "playback/playback_engine.h"
#include "property_models/station_property_model.h"
#include "style/vesko_message_overlay_dialog.h"
#include "touch/mobile_device_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QState>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A message or question over the main window that does not wait for its
// answer: `agreed` runs when the user accepts, `answered` however the user
// answers.
void showOverlay(QWidget* host, const QString& title, const QString& text, const QString& acceptText,
                 std::function<void()> agreed, std::function<void()> answered = {})
{
    if (!host)
        return;
    auto* dialog = new VeskoMessageOverlayDialog(host);
    dialog->setTitle(title);
    dialog->setText(text);
    dialog->addButton(acceptText, QDialogButtonBox::AcceptRole, true);
    if (agreed)
        dialog->addButton(QDialogButtonBox::Cancel, false);
    QObject::connect(dialog, &VeskoOverlayDialog::finished, dialog, [dialog, agreed, answered](const QVariant& result) {
        dialog->deleteLater();
        if (agreed && result.toBool())
            agreed();
        if (answered)
            answered();
    });
    dialog->show();
}

// The main window's simulation transport and clock on the screen. The clock
// shows once the simulation plays, which a preview opening starts: until
// then the room it will take counts, after the live output's two buttons
// and the separators that stand between it and the transport.
QRect simulationControls(QWidget* host)
{
    if (!host)
        return {};
    QRect controls;
    const auto add = [&controls](const QWidget* part) {
        if (part && part->isVisible())
            controls |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    };
    // Play and Pause take turns on the bar: whichever shows counts.
    for (const char* name :
         {"simulationPlayButton", "simulationPauseButton", "simulationForwardButton", "simulationStopButton"})
        add(host->findChild<QWidget*>(QString::fromLatin1(name)));
    const auto* clock = host->findChild<QWidget*>(QStringLiteral("simulatedTimeWidget"));
    if (clock && clock->isVisible())
        add(clock);
    else if (clock && controls.isValid())
        controls.setRight(controls.right() + 3 * controls.height() + clock->sizeHint().width());
    return controls;
}

QString previewText(const char* text)
{
    return QCoreApplication::translate("VeskoAppEngine", text);
}

SimulatedStationCommsInterface::EngineLink previewEngineLink(PlanFeedback& feedback)
{
    // A panel's override is drawn on the plan at once, not at the plan's
    // next refresh: the engine has shown it by the time the call returns.
    SimulatedStationCommsInterface::EngineLink link = SimulatedStationCommsInterface::EngineLink::of(PlaybackEngine::get());
    const auto drawn = [&feedback](auto request) {
        return [&feedback, request](auto... arguments) {
            request(arguments...);
            feedback.refresh();
        };
    };
    link.setOverride = drawn(link.setOverride);
    link.clearSpaceOverride = drawn(link.clearSpaceOverride);
    return link;
}

} // namespace

namespace {

// The kinds of object a selection holds that are kept with the session; the
// universe (the patch page's) first, as the others are taken up after it.
constexpr std::uint32_t KeptSelections[] = {
    VeskoSelectionManager::Universes,  VeskoSelectionManager::Controllers, VeskoSelectionManager::Spaces,
    VeskoSelectionManager::Groups,     VeskoSelectionManager::Scenes,      VeskoSelectionManager::MediaClips,
    VeskoSelectionManager::Stations,   VeskoSelectionManager::RemoteDevices,
    VeskoSelectionManager::Fixtures,   VeskoSelectionManager::FixtureInstances,
};

SessionMemory::Selection selectionOf(const VeskoSelectionManager& selection)
{
    SessionMemory::Selection kept;
    for (const std::uint32_t kind : KeptSelections) {
        const Pellin::Bitvector& ids = selection.selection(kind);
        std::vector<std::uint32_t>& list = kept[kind];
        for (auto id = ids.find_first(); id != Pellin::Bitvector::npos && list.size() < SessionMemory::SelectionCapacity;
             id = ids.find_next(id))
            list.push_back(std::uint32_t(id));
    }
    return kept;
}

// Selects again what was selected, of what the project still has.
void reselect(VeskoSelectionManager& selection, const SessionMemory::Selection& kept)
{
    for (const std::uint32_t kind : KeptSelections) {
        const auto found = kept.find(kind);
        if (found == kept.end())
            continue;
        const std::uint32_t capacity = std::uint32_t(Archive::getArrayCapacity(kind));
        Pellin::Bitvector ids = Pellin::makeBitvector(capacity);
        bool any = false;
        for (const std::uint32_t id : found->second)
            if (id < capacity && !Archive::get(kind, Archive::ObjectId(id)).isNull())
                any = Pellin::safeBitvectorSet(ids, id, false) || any;
        if (any)
            selection.selectObjects(kind, ids,
                                    kind == VeskoSelectionManager::Universes ? SelectionManager::ClearAndSelect
                                                                              : SelectionManager::Select);
    }
}

} // namespace

void VeskoAppEngine::connectStationPreviews()
{
    const auto host = [this]() -> QWidget* { return m_gui ? m_gui->window() : nullptr; };
    m_stationSimulations->setWindowFactory([this, host](std::uint32_t stationId) -> StationSimulationWindow* {
        auto comms = std::make_shared<SimulatedStationCommsInterface>(*m_stateMachine, previewEngineLink(*m_planFeedback));
        comms->setSimulationWaiting([this] { return m_simulation->isProjectSimulationWaiting(); });
        NodeController* nodes = m_nodeController.get();
        const auto panel = [nodes](std::uint32_t id) {
            return StationPropertyModel::panelOrientation(id, [nodes](const NodeKey& key) { return nodes->nodeInfo(key); });
        };
        auto* window = new StationSimulationWidget(stationId, std::move(comms), &m_stationSimulations->deviceModel(),
                                                   *m_touchThemeLibrary, panel, host());
        // The panel shows the simulation's time from its opening (which
        // starts the simulation) and while it runs or waits for the scene
        // editor with its time going on; once stopped, the site's clock.
        auto simulated = std::make_shared<bool>(true);
        window->followClock(m_simulation->clock(), [this, simulated] {
            return *simulated || m_simulation->isProjectSimulationWaiting();
        });
        if (ProjectSimulationState* simulating = m_stateMachine->projectSimulationActiveState()) {
            QObject::connect(simulating, &QState::entered, window, [window, simulated] {
                *simulated = true;
                window->clockSourceChanged();
            });
            QObject::connect(simulating, &QState::exited, window, [window, simulated] {
                *simulated = false;
                window->clockSourceChanged();
            });
        }
        // Rotate and the station's Orientation property are one setting.
        QObject::connect(window, &StationSimulationWidget::orientationChosen, window,
                         [this, stationId](Touch::Orientation orientation) {
                             StationPropertyModel::setStationOrientation(*m_undoFramework, stationId, orientation);
                         });
        return window;
    });
    StationSimulationManager::Hooks hooks;
    hooks.liveOutputOn = [this] { return m_liveOutput && m_liveOutput->mode() == LiveOutputManager::LiveOutput; };
    hooks.confirmStart = [host](std::function<void()> start) {
        showOverlay(host(), previewText("Start the simulation?"),
                    previewText("Live output is on: simulating the project moves the real lights. "
                       "Start the project simulation for the preview?"),
                    previewText("Start simulation"), std::move(start));
    };
    hooks.report = [host](const QString& text) { showOverlay(host(), previewText("Preview interface"), text, previewText("OK"), {}); };
    hooks.controlsInSight = [host] { return simulationControls(host()); };
    m_stationSimulations->setHooks(std::move(hooks));
    m_stationSimulations->setSessionMemory(m_sessionMemory.get());
    // What runs is kept as it starts and stops: a program killed while it
    // ran leaves that said.
    SessionMemory* memory = m_sessionMemory.get();
    if (ProjectSimulationState* simulating = m_stateMachine->projectSimulationActiveState()) {
        QObject::connect(simulating, &QState::entered, this, [memory] { memory->setSimulationRunning(true); });
        QObject::connect(simulating, &QState::exited, this, [memory] { memory->setSimulationRunning(false); });
    }
    // What the user selects is kept (the patch page's universe among it),
    // once per turn of the event loop: a band dragged over the plan changes
    // the selection many times a turn, and each keeping reads the whole
    // selection and writes the record.
    auto selectionPending = std::make_shared<bool>(false);
    QObject::connect(m_selection.get(), &SelectionManager::selectionChanged, this, [this, memory, selectionPending] {
        if (std::exchange(*selectionPending, true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, memory, selectionPending] {
                *selectionPending = false;
                memory->keepSelection(selectionOf(*m_selection));
            },
            Qt::QueuedConnection);
    });
    if (QAction* liveOutput = m_liveOutput ? m_liveOutput->liveOutputAction() : nullptr)
        QObject::connect(liveOutput, &QAction::toggled, this, [this, memory] {
            memory->setLiveOutputOn(m_liveOutput->mode() == LiveOutputManager::LiveOutput);
        });
}

void VeskoAppEngine::resumeSession(const QString& projectKey, bool endedAbnormally)
{
    m_sessionMemory->follow(projectKey);
    const SessionMemory::Running ranBefore = m_sessionMemory->ranBefore();
    // As read now: what is selected until then is no choice of the user's.
    const SessionMemory::Selection selected = m_sessionMemory->selection();
    // Once the window shows the project: the previews open over it, and the
    // words stand over the project they speak of.
    const std::uint64_t serial = m_activationSerial;
    QTimer::singleShot(0, this, [this, serial, ranBefore, selected, endedAbnormally] {
        if (!m_projectActive || serial != m_activationSerial)
            return;
        reselect(*m_selection, selected);
        const bool reopening = m_stationSimulations->previewsToReopen() > 0;
        const QStringList said = SessionMemory::notices(ranBefore, reopening, endedAbnormally);
        if (said.isEmpty() || !m_gui) {
            m_stationSimulations->reopenKeptPreviews(ranBefore.simulation);
            return;
        }
        // The previews open once the words are answered: opened with them
        // they would lie over them and their button.
        showOverlay(m_gui->window(), previewText("The project as it was left"), said.join(QStringLiteral("\n\n")),
                    previewText("OK"), {}, [this, serial, ran = ranBefore.simulation] {
                        if (m_projectActive && serial == m_activationSerial)
                            m_stationSimulations->reopenKeptPreviews(ran);
                    });
    });
}

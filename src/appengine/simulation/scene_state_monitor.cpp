#include "appengine/simulation/scene_state_monitor.h"

#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "editors/scene_editor.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "pellin_widgets/pellin_state.h"
#include "playback/playback_api.h"
#include "playback/space_states_change_event.h"

SceneStateMonitor::SceneStateMonitor(PlaybackEngine* playback, QObject* parent)
    : QObject(parent), m_playback(playback)
{
}

SceneStateMonitor::~SceneStateMonitor() = default;

void SceneStateMonitor::followModes(VeskoStateMachine& modes, SceneEditor& editor)
{
    m_editor = &editor;
    if (PellinState* active = modes.projectSimulationActiveState()) {
        connect(active, &QState::entered, this, [this] { setMode(ProjectSimulation); });
        connect(active, &QState::exited, this, [this] {
            // An exit told after the next mode's entry leaves that mode be.
            if (m_mode == ProjectSimulation)
                setMode(Idle);
        });
    }
    if (PellinState* editing = modes.sceneEditorState()) {
        connect(editing, &QState::entered, this, [this] { setMode(SceneEditing); });
        connect(editing, &QState::exited, this, [this] {
            if (m_mode == SceneEditing)
                setMode(Idle);
        });
    }
}

void SceneStateMonitor::setMode(int mode)
{
    if (mode < Idle || mode > SceneEditing || mode == m_mode)
        return;
    const int old = m_mode;
    m_mode = mode;
    if (old == SceneEditing && m_editorConnection)
        disconnect(m_editorConnection);
    clearAll();
    if (m_mode == SceneEditing && m_editor) {
        m_editorConnection = connect(m_editor, &SceneEditor::currentSceneChanged, this,
                                     [this](int sceneId) { showEditedScene(sceneId); });
        // The editor may have shown its scene before its mode was entered.
        showEditedScene(m_editor->currentSceneId());
    } else if (m_mode == ProjectSimulation) {
        pollSpaces();
    }
}

void SceneStateMonitor::setSceneState(std::int64_t sceneId, PlaybackAPI::SceneState state)
{
    if (sceneId < 0 || sceneId >= SceneSlots)
        return;
    PlaybackAPI::SceneState& slot = m_scenes[std::size_t(sceneId)];
    if (slot == state)
        return;
    slot = state;
    emit sceneStateChanged(int(sceneId), state);
}

void SceneStateMonitor::clearAll()
{
    for (int id = 0; id < SceneSlots; ++id)
        setSceneState(id, PlaybackAPI::SceneState::NotActive);
}

void SceneStateMonitor::showEditedScene(std::int64_t sceneId)
{
    for (int id = 0; id < SceneSlots; ++id)
        setSceneState(id, id == sceneId ? PlaybackAPI::SceneState::Active : PlaybackAPI::SceneState::NotActive);
}

void SceneStateMonitor::pollSpaces()
{
    if (!m_playback || !PlaybackAPI::isRunning(*m_playback))
        return;
    for (auto space = Archive::ObjectIterator<Space>::begin(); space.next();) {
        std::uint16_t flags = 0;
        const std::uint64_t word =
            PlaybackAPI::getSpaceSceneState(*m_playback, std::uint32_t(space.getObjectId()), flags);
        const std::uint32_t sceneId = std::uint32_t(word >> 32);
        if (sceneId >= std::uint32_t(SceneSlots))
            continue;
        // Bit 8: taken over by an enclosing space; bit 0: overridden.
        const auto state = (flags & 0x100) != 0 ? PlaybackAPI::SceneState::ActiveHeldByParent
                           : (flags & 0x1) != 0 ? PlaybackAPI::SceneState::ActiveOverridden
                                                : PlaybackAPI::SceneState::Active;
        setSceneState(sceneId, state);
    }
}

void SceneStateMonitor::onSpaceStatesChanged(const PlaybackAPI::SpaceStatesChangeEvent& event)
{
    if (m_mode != ProjectSimulation)
        return;
    for (const PlaybackAPI::SceneStateChange& change : event.getChanges()) {
        // Released is 0; a code beyond the known states counts as plain active.
        const auto state = change.state <= 3 ? PlaybackAPI::SceneState(change.state) : PlaybackAPI::SceneState::Active;
        setSceneState(change.scene, state);
    }
}

void SceneStateMonitor::onScenesRemoved(const Archive::ArrayChange<Scene>& changes)
{
    for (const auto& scene : changes.removed)
        setSceneState(std::int64_t(scene->getObjectId()), PlaybackAPI::SceneState::NotActive);
}

/*
 * Runs an editing session on one space's pixel grid, driven by the state machine. Entering a mode
 * calls beginEdit, which makes the editor's own undo stack active and starts the archive's
 * recording; drags then arrive through moveSampler and resizeSampler as commands. Commit and
 * Cancel post an event that leaves the mode, and endEdit then pops the stack before it lets commit
 * or revert stop the recording and deal with the result. Outside a session the selection or the
 * scene editor chooses the space, and array changes refresh the renderer.
 */
#include "editors/fixture_sampler_editor.h"

#include "appengine/services/activate_fixture_sampler_editor_event.h"
#include "appengine/services/deactivate_fixture_sampler_editor_event.h"
#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/command_hooks.h"
#include "commands/command_services.h"
#include "commands/commit_fixture_sampler_editor_command.h"
#include "commands/fixture_samplers.h"
#include "commands/set_fixture_sampler_position_command.h"
#include "commands/set_fixture_sampler_rect_command.h"
#include "editors/fixture_sampler_renderer.h"
#include "editors/scene_editor.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "pellin_core/id_change_set.h"
#include "plan/geometry/geometry_cache.h"
#include "programming/timeline_builder.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QLoggingCategory>

#include <memory>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(samplerEditorLog, "kivorra.sampler_editor")

// The timelines playing on the sampler's space are built again.
void queueSpaceRebuild(std::uint32_t samplerId)
{
    FixtureSamplers::forgetDefault(samplerId);
    const UsageRecords::ObjectRef owner = FixtureSamplers::owner(samplerId);
    // Only a space's own sampler leads to timelines here; with another kind of owner nothing is
    // queued.
    if (owner.arrayId != ProjectArrays::Space)
        return;
    TimelineBuilder::Operations operations;
    TarnelOperations::collectSpaceTimelineOperations(owner.objectId, operations);
    TimelineBuilder::queueOperations(operations);
}

} // namespace

FixtureSamplerEditor::FixtureSamplerEditor(const PlanEditServices& services, GeometryCache& geometry, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_geometry(geometry)
{
    m_editAction = new QAction(this);
    m_editAction->setObjectName(QStringLiteral("editPixelGridAction"));
    m_editAction->setEnabled(false);
    m_commitAction = new QAction(this);
    m_commitAction->setObjectName(QStringLiteral("commitPixelGridAction"));
    m_cancelAction = new QAction(this);
    m_cancelAction->setObjectName(QStringLiteral("cancelPixelGridAction"));
    // The editor is passed twice: as the QObject parent that deletes the renderer, and as the
    // placement that receives its drags.
    m_renderer = new FixtureSamplerRenderer(*this, *this);
    connect(m_commitAction, &QAction::triggered, this, &FixtureSamplerEditor::requestCommit);
    connect(m_cancelAction, &QAction::triggered, this, &FixtureSamplerEditor::requestCancel);
    // The machine decides which pixel-grid mode the request enters.
    connect(m_editAction, &QAction::triggered, this,
            [this] { m_services.modes.postEvent(new ActivateFixtureSamplerEditorEvent); });
    connectStates();
    retranslate();
    // This also updates the renderer's palette, so the renderer must exist by now.
    updateIcons();
}

FixtureSamplerEditor::~FixtureSamplerEditor() = default;

void FixtureSamplerEditor::connectStates()
{
    VeskoStateMachine& machine = m_services.modes;
    if (QState* select = machine.selectState()) {
        connect(select, &QState::entered, this, [this] {
            // onSelectionChanged ignores changes made while Select is not active, so the selection
            // is read afresh on entry.
            updateFromSelection();
            m_editAction->setVisible(true);
        });
        connect(select, &QState::exited, this, [this] { m_editAction->setVisible(false); });
    }
    // Both modes share the same handlers; what differs between them is only how the space was
    // chosen beforehand.
    for (FixtureSamplerEditorState* state :
         {machine.editSpaceFixtureSamplerState(), machine.editSceneFixtureSamplerState()}) {
        if (!state)
            continue;
        connect(state, &QState::entered, this, &FixtureSamplerEditor::beginEdit);
        connect(state, &QState::exited, this, &FixtureSamplerEditor::endEdit);
        connect(state, &CommittableState::committed, this, &FixtureSamplerEditor::requestCommit);
        connect(state, &CommittableState::cancelled, this, &FixtureSamplerEditor::requestCancel);
    }
}

void FixtureSamplerEditor::followSceneEditor(SceneEditor& sceneEditor)
{
    connect(&sceneEditor, &SceneEditor::currentSceneChanged, this, [this, editor = &sceneEditor] {
        const std::uint8_t type = editor->currentSceneType();
        // A negative scene id or type 255 gives an empty pointer without a lookup, and that clears
        // the space and hides the action.
        const auto scene = editor->currentSceneId() >= 0 && type != 255
            ? Archive::findObject<Scene>(Archive::ObjectId(editor->currentSceneId()))
            : Archive::ConstObjectPtr<Scene>();
        if (!scene) {
            setSpace(NoId);
            m_editAction->setVisible(false);
            return;
        }
        setSpace(scene->getLocation().spaceId);
        // The space is followed for a scene of another type too, but only a dynamic one offers the
        // action.
        m_editAction->setVisible(type == Scene::Dynamic);
    });
}

void FixtureSamplerEditor::updateIcons()
{
    m_editAction->setIcon(Icons::loadIcon(QStringLiteral("edit_fixture_sampler"),
                                          {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    m_commitAction->setIcon(Icons::loadIcon(QStringLiteral("commit")));
    m_cancelAction->setIcon(Icons::loadIcon(QStringLiteral("cancel")));
    m_renderer->updatePalette();
}

void FixtureSamplerEditor::retranslate()
{
    setActionText(m_editAction, tr("Edit pixel grid..."), tr("Modify the grid that applies fixtures to pixels in scenes"));
    setActionText(m_commitAction, tr("Commit"), tr("Commit the changes"));
    setActionText(m_cancelAction, tr("Cancel"), tr("Discard the changes"));
    if (m_spaceId != NoId)
        m_stateText.setTitleText(tr("Editing matrix for %1...").arg(TextUtils::spaceName(m_spaceId)));
}

bool FixtureSamplerEditor::selectActive() const
{
    const QState* select = m_services.modes.selectState();
    return select && select->active();
}

void FixtureSamplerEditor::updateFromSelection()
{
    const Pellin::Bitvector& spaces = m_services.selection.selection(VeskoSelectionManager::Spaces);
    // No selected space and several selected ones both give NoId: with 3 and 7 selected there is
    // no single grid to show.
    setSpace(spaces.count() == 1 ? std::uint32_t(spaces.find_first()) : NoId);
}

void FixtureSamplerEditor::setSpace(std::uint32_t spaceId)
{
    if (spaceId == m_spaceId)
        return;
    m_spaceId = spaceId;
    m_editAction->setEnabled(spaceId != NoId);
    const auto space = spaceId == NoId ? Archive::ConstObjectPtr<Space>() : Archive::findObject<Space>(spaceId);
    // If the space cannot be found the sampler stays NoId, and refresh, moveSampler and
    // resizeSampler then do nothing.
    m_samplerId = space ? space->getFixtureSampler() : NoId;
    refresh();
    // The title holds the space's name, so a new space needs new texts.
    retranslate();
}

void FixtureSamplerEditor::refresh()
{
    if (m_spaceId == NoId || m_samplerId == NoId)
        return;
    const auto space = Archive::findObject<Space>(m_spaceId);
    // The ids can outlive their objects; the renderer then keeps what it was last given.
    if (!space || !Archive::findObject<FixtureSampler>(m_samplerId))
        return;
    m_renderer->setColour(space->getColour());
    m_renderer->setGeometry(FixtureSamplers::rect(m_samplerId), FixtureSamplers::gridSize(m_samplerId));
    m_renderer->setSceneTransform(m_geometry.transform(m_spaceId));
    // setGeometry has laid out the previous cells in the new grid; this replaces them with the
    // matrix's current ones.
    reloadCells();
}

void FixtureSamplerEditor::reloadCells()
{
    if (m_samplerId == NoId)
        return;
    // A sampler without a pixel matrix shows no cells.
    const auto matrix = Archive::findObject<PixelMatrix>(m_samplerId);
    m_renderer->setCells(matrix ? matrix->getInsideCells() : PixelMatrix::CellMap());
}

void FixtureSamplerEditor::beginEdit()
{
    // A second call during a session would replace the exit action and push the stack again.
    if (m_active)
        return;
    m_active = true;
    VeskoSelectionManager& selection = m_services.selection;
    if (m_spaceId != NoId && selection.isSelected(VeskoSelectionManager::Spaces, m_spaceId)) {
        // While Select is not active, onSelectionChanged ignores this change. Otherwise
        // updateFromSelection would find no selected space and clear the one about to be edited.
        selection.selectSpace(m_spaceId, SelectionManager::Deselect);
        // The id is captured by value because m_spaceId can change during the session, for
        // instance to NoId when the sampler is removed.
        m_restoreSelection = [this, space = m_spaceId] {
            m_services.selection.selectSpace(space, SelectionManager::ClearAndSelect);
        };
    }
    // Reverting is the default: however the mode is left, the edits are put back unless
    // requestCommit has replaced this action.
    m_exitAction = [this] { revert(); };
    emit editedSamplerChanged(m_samplerId == NoId ? -1 : int(m_samplerId));
    refresh();
    m_services.undo.pushStack(&m_stack);
    try {
        Archive::startRecordingEdits(0);
    } catch (const Archive::archive_exception& error) {
        // Without a project there is nothing to record, and nothing to edit.
        qCWarning(samplerEditorLog, "Pixel-grid edits not recorded: %s", error.what());
    }
}

void FixtureSamplerEditor::endEdit()
{
    if (!m_active)
        return;
    // Cleared first, so that moveSampler and resizeSampler refuse further edits while the session
    // is taken down.
    m_active = false;
    emit editedSamplerChanged(-1);
    // Must come before the exit action: a step pushed by commit or revert belongs on the stack
    // beneath, not on the editor's own, which is cleared next.
    m_services.undo.popStack(&m_stack);
    // The steps are dropped, not undone: their edits stay in the project
    // until the exit action decides.
    m_stack.clear();
    // The exchange empties the member before the call, so the action runs once and cannot leak
    // into the next session.
    if (const std::function<void()> exit = std::exchange(m_exitAction, {}))
        exit();
    // The selection comes back last, after the edits have been committed or put back.
    if (const std::function<void()> restore = std::exchange(m_restoreSelection, {}))
        restore();
}

void FixtureSamplerEditor::requestCommit()
{
    // Only the choice is stored here; endEdit carries it out when the posted event has made the
    // machine leave the mode.
    m_exitAction = [this] { commit(); };
    m_services.modes.postEvent(new DeactivateFixtureSamplerEditorEvent);
}

void FixtureSamplerEditor::requestCancel()
{
    // The exit action is left alone, since beginEdit has already set it to revert.
    m_services.modes.postEvent(new DeactivateFixtureSamplerEditorEvent);
}

void FixtureSamplerEditor::commit()
{
    Archive::EditUndoData recorded;
    try {
        // Stopping hands over what was recorded since beginEdit, which becomes the content of the
        // single project step.
        recorded = Archive::stopRecordingEdits(0);
    } catch (const Archive::archive_exception& error) {
        qCWarning(samplerEditorLog, "Pixel-grid edits not committed: %s", error.what());
        return;
    }
    // A recording without edits is refused: no empty step.
    pushRecorded(std::make_unique<CommitFixtureSamplerEditorCommand>(m_samplerId, std::move(recorded)));
}

void FixtureSamplerEditor::pushRecorded(std::unique_ptr<CommitFixtureSamplerEditorCommand> command)
{
    UndoFramework& undo = m_services.undo;
    CommandHooks* hooks = m_services.commands().hooks();
    // Without hooks there is nothing to wait on, so the step is pushed at once even if pushes are
    // held.
    if (!undo.pushesHeld() || !hooks) {
        undo.push(command);
        return;
    }
    // An edit waits for the timeline builder and nothing may enter the stack
    // under it; dropping the step would leave the edits in the project with
    // no way to undo them. The step follows once the wait is over (again,
    // should what ran then start another wait).
    auto held = std::make_shared<std::unique_ptr<CommitFixtureSamplerEditorCommand>>(std::move(command));
    // The shared_ptr keeps the lambda copyable; holding the unique_ptr directly would make it
    // move-only. Calling pushRecorded again repeats the check for held pushes.
    hooks->whenBuilderIdle([this, held] { pushRecorded(std::move(*held)); });
}

void FixtureSamplerEditor::revert()
{
    Archive::EditUndoData recorded;
    try {
        recorded = Archive::stopRecordingEdits(0);
    } catch (const Archive::archive_exception& error) {
        qCWarning(samplerEditorLog, "Pixel-grid edits not put back: %s", error.what());
        return;
    }
    // Nothing was changed, so there is nothing to undo and no timeline to build again.
    if (recorded.empty())
        return;
    try {
        Archive::EditContext transaction(0);
        Archive::undoEdit(recorded, 0);
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        // The edits stay in the project: rather than losing them from the
        // history, they become one step the user can still undo.
        qCWarning(samplerEditorLog, "Pixel-grid edits could not be put back, kept as one undo step: %s",
                  error.what());
        // endEdit has already popped the editor's stack, so this step goes to the one beneath it.
        pushRecorded(std::make_unique<CommitFixtureSamplerEditorCommand>(m_samplerId, std::move(recorded)));
        return;
    }
    // The undo went straight to the archive and not through a command, so the rebuild is queued
    // here.
    queueSpaceRebuild(m_samplerId);
}

bool FixtureSamplerEditor::moveSampler(const QPointF& centre)
{
    // Refusing outside a session keeps a drag that outlasts the mode from changing the project
    // unrecorded.
    if (!m_active || m_samplerId == NoId)
        return false;
    // The centre is in the space's own coordinates; the renderer has already taken the scene
    // transform out of it.
    auto command = std::make_unique<SetFixtureSamplerPositionCommand>(m_samplerId, centre);
    return m_services.undo.push(command);
}

bool FixtureSamplerEditor::resizeSampler(const QPointF& centre, const QSizeF& size)
{
    if (!m_active || m_samplerId == NoId)
        return false;
    // Centre and size travel in one command, because dragging one edge changes both and a single
    // undo must restore both.
    auto command = std::make_unique<SetFixtureSamplerRectCommand>(m_samplerId, centre, size);
    return m_services.undo.push(command);
}

void FixtureSamplerEditor::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // In the pixel-grid modes the edited space must not follow the selection; entering Select
    // catches up on what was missed.
    if (!selectActive())
        return;
    if (deselected.containsArray(ProjectArrays::Space) || selected.containsArray(ProjectArrays::Space))
        updateFromSelection();
}

void FixtureSamplerEditor::onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes)
{
    if (m_samplerId == NoId)
        return;
    for (const auto& removed : changes.removed)
        if (removed && removed->getObjectId() == m_samplerId) {
            // This clears both ids and disables the edit action; with the sampler gone, its
            // modifications no longer matter.
            setSpace(NoId);
            return;
        }
    for (const auto& [before, after] : changes.modified)
        if (after && after->getObjectId() == m_samplerId) {
            // This is how a drag reaches the screen: moveSampler only pushes a command, and the
            // changed sampler comes back here to give the renderer its new rectangle.
            refresh();
            return;
        }
}

void FixtureSamplerEditor::onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes)
{
    if (m_spaceId == NoId)
        return;
    for (const auto& [before, after] : changes.modified)
        if (after && after->getObjectId() == m_spaceId) {
            // The renderer also shows the space's colour and transform, so a change to the space
            // alone needs a refresh.
            refresh();
            return;
        }
}

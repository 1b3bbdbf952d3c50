/*
 * Holds the scene being edited and connects its timeline rows, its look in the live editor, the
 * undo steps of that look and the colour palette. Opening a scene shows its timeline first, then
 * loads its look, with this object as the editor's look provider. From then on each change the
 * editor reports becomes an undo step built from m_keptLook, the look as it stood before the
 * change. Closing the look undoes these ties in turn. The object must be owned by a shared_ptr, as
 * both the mode hooks and the look provider take one from it.
 */
#include "editors/scene_editor.h"

#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/modify_editor_look_command.h"
#include "editor/editor.h"
#include "editor/timescale_model.h"
#include "editors/direct_colour_editor.h"
#include "editors/editable_fixture_selector.h"
#include "editors/extended_function_editor.h"
#include "editors/icmy_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "property_models/scene_transition_property_model.h"
#include "style/rebuild_progress_action.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QUndoStack>

#include <algorithm>

// Built in two steps because followModes calls shared_from_this, which throws until a shared_ptr
// owns the object and so cannot run in the constructor.
std::shared_ptr<SceneEditor> SceneEditor::create(const PresetTemplates::Library* library, Editor* editor,
                                                 const Services* services)
{
    std::shared_ptr<SceneEditor> made(new SceneEditor(library, editor, services));
    made->followModes();
    return made;
}

SceneEditor::SceneEditor(const PresetTemplates::Library* library, Editor* editor, const Services* services)
    : m_services(services ? std::optional<Services>(*services) : std::nullopt)
    , m_rebuildProgress(new RebuildProgressAction(this))
    , m_rowModel(std::make_unique<VeskoTimelineRowModel>())
    , m_timescale(std::make_unique<TimescaleModel>())
    , m_editor(editor)
    , m_lookStack(std::make_unique<QUndoStack>())
    , m_palette(std::make_unique<ColourPalette>())
{
    // These three exist only with an editor. Code that uses them unchecked relies on m_lookLoaded,
    // which is not set without one.
    if (m_editor) {
        m_extendedFunctions = std::make_unique<ExtendedFunctionEditor>(editor);
        m_icmy = std::make_unique<IcmyEditor>(editor);
        m_directColour = std::make_unique<DirectColourEditor>(editor);
        connect(editor, &Editor::rebuildEditorRequest, this, &SceneEditor::onRebuildEditorRequest);
        // A look loaded anew is where the next step starts from.
        connect(editor, &Editor::reloaded, this, [this] {
            if (!m_lookLoaded)
                return;
            m_editor->fillLook(m_keptLook);
            refreshFrontEndValues();
        });
    }
    m_rowModel->setPresetLibrary(library);
    // Without a library there is no element editor, so its uses are guarded and the transition
    // model below receives null.
    if (library) {
        m_elementEditor = std::make_unique<VeskoTimelineElEditor>(m_rowModel.get(), *library);
        m_rowModel->setElementEditor(m_elementEditor.get());
    }
    // Made after the element editor, whose pointer it takes. The live editor is fetched through
    // the lambda at each use instead.
    m_transition =
        std::make_unique<SceneTransitionPropertyModel>([this] { return liveEditor(); }, m_elementEditor.get());
    if (m_services)
        m_fixtureSelector = std::make_unique<EditableFixtureSelector>(m_services->selection, *this);
    retranslate();
}

SceneEditor::~SceneEditor()
{
    // The stack clears itself last, after the extended-function editor its
    // index signal refreshes is gone.
    m_lookStack->disconnect(this);
    if (m_editor)
        m_editor->disconnect(this);
    // Cleared only while it still points here, so that a scene editor registered later is not
    // unhooked by the end of this one.
    if (m_services && m_services->modes.services().sceneEditor == this)
        m_services->modes.services().sceneEditor = nullptr;
}

// Without services or a scene editor mode nothing is connected, and the editor works without mode
// handling.
void SceneEditor::followModes()
{
    if (!m_services)
        return;
    SceneEditorState* mode = m_services->modes.sceneEditorState();
    if (!mode)
        return;
    connect(mode, &CommittableState::committed, this, [this] { commitEdit(); });
    connect(mode, &CommittableState::cancelled, this, [this] { cancelEdit(); });
    connect(mode, &QState::exited, this, &SceneEditor::onModeExited);
    m_services->modes.services().sceneEditor = this;
    // A weak pointer, so the close request stored with the modes does not keep this editor alive.
    // Once the editor is gone the request answers false.
    std::weak_ptr<SceneEditor> self = std::static_pointer_cast<SceneEditor>(shared_from_this());
    m_services->modes.setSceneEditorCloseRequest([self] {
        const std::shared_ptr<SceneEditor> editor = self.lock();
        return editor && editor->confirmLeave();
    });
}

void SceneEditor::updateIcons()
{
    if (m_elementEditor)
        m_elementEditor->updateIcons();
}

void SceneEditor::retranslate()
{
    updateTitle();
    if (m_elementEditor)
        m_elementEditor->retranslate();
    if (m_fixtureSelector)
        m_fixtureSelector->retranslate();
}

Editor* SceneEditor::liveEditor() const
{
    return m_editor;
}

QAction* SceneEditor::rebuildIndicator() const
{
    return m_rebuildProgress;
}

void SceneEditor::setRebuildQueued(bool queued)
{
    m_rebuildProgress->setBusy(queued);
}

// Null without services or without the mode, so callers have to check. The action belongs to the
// mode, as does the one for cancelling.
QAction* SceneEditor::commitAction() const
{
    SceneEditorState* mode = m_services ? m_services->modes.sceneEditorState() : nullptr;
    return mode ? mode->commitAction() : nullptr;
}

QAction* SceneEditor::cancelAction() const
{
    SceneEditorState* mode = m_services ? m_services->modes.sceneEditorState() : nullptr;
    return mode ? mode->cancelAction() : nullptr;
}

// Unpacks 0xAARRGGBB, each cast keeping the low byte: 0xFF8040C0 gives alpha 255, red 128, green
// 64 and blue 192.
RGBData SceneEditor::paletteEntry(std::uint32_t packed)
{
    RGBData colour;
    colour.red = std::uint8_t(packed >> 16);
    colour.green = std::uint8_t(packed >> 8);
    colour.blue = std::uint8_t(packed);
    colour.alpha = std::uint8_t(packed >> 24);
    // The packed form carries neither temperature nor mask. Fixed values make the same number
    // unpack to the same colour each time, which finding it again in the palette depends on.
    colour.temperature = 128;
    colour.mask = RGBData::MaskAll;
    return colour;
}

std::vector<std::uint32_t> SceneEditor::customColours() const
{
    std::vector<std::uint32_t> packed;
    packed.reserve(std::size_t(m_palette->count()));
    // Each byte is widened before the shift; otherwise it would be promoted to int, and an alpha
    // of 128 or more would reach the sign bit. The temperature is dropped here.
    for (const RGBData& c : m_palette->colours())
        packed.push_back(std::uint32_t(c.alpha) << 24 | std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8
                         | std::uint32_t(c.blue));
    return packed;
}

void SceneEditor::setCustomColours(const std::vector<std::uint32_t>& colours)
{
    // Signals stay blocked while the list is replaced, so listeners do not see a half-filled
    // palette.
    QSignalBlocker blocker(m_palette.get());
    m_palette->clear();
    for (const std::uint32_t packed : colours)
        m_palette->addColour(paletteEntry(packed));
    // Unblocked before the emit, or the one notification for the whole list would be lost too.
    // Unlike adding or removing a single colour, this does not mark the project as modified.
    blocker.unblock();
    emit m_palette->changed();
}

// Returns whether the palette changed; a colour already there is neither added twice nor marks the
// project as modified.
bool SceneEditor::addPaletteColour(const RGBData& colour)
{
    if (m_palette->contains(colour))
        return false;
    m_palette->addColour(colour);
    // Posted rather than sent: the event is handled later from the event loop, and Qt deletes it
    // after delivery.
    QCoreApplication::postEvent(QCoreApplication::instance(), new SetProjectModifiedEvent);
    return true;
}

bool SceneEditor::removePaletteColour(const RGBData& colour)
{
    if (!m_palette->contains(colour))
        return false;
    m_palette->removeColour(colour);
    QCoreApplication::postEvent(QCoreApplication::instance(), new SetProjectModifiedEvent);
    return true;
}

bool SceneEditor::addPaletteColour(std::uint32_t colour)
{
    return addPaletteColour(paletteEntry(colour));
}

bool SceneEditor::removePaletteColour(std::uint32_t colour)
{
    return removePaletteColour(paletteEntry(colour));
}

void SceneEditor::onTimelineArrayChanged()
{
    // The rows are reloaded first, because the length followed next is read from the row model.
    m_rowModel->reloadTimeline();
    followTimelineLength();
    if (m_elementEditor)
        m_elementEditor->refreshTimes();
}

void SceneEditor::onSceneArrayChanged()
{
    // A rename elsewhere (the properties panel, the browser) while the
    // scene is open.
    if (m_sceneId >= 0)
        updateTitle();
}

void SceneEditor::followTimelineLength()
{
    const std::chrono::milliseconds length(m_rowModel->timelineLength());
    // With the length unchanged the range is left alone too; otherwise every edit of the timeline
    // would set it back to the full length.
    if (length == m_timescale->length())
        return;
    m_timescale->setLength(length);
    m_timescale->setRange(std::chrono::milliseconds(0), length);
}

// The id and type are stored before the look is loaded: loadLookOf reads the id, and getLook,
// which the editor can call as soon as it has its provider, chooses by the type. The signal goes
// out last, when everything already describes the new scene.
void SceneEditor::setCurrentScene(int sceneId, std::uint8_t type, const Pellin::Bitvector& fixtures)
{
    m_sceneId = sceneId;
    m_sceneType = type;
    m_fixtures.reset();
    // m_fixtures keeps its own size, so ids beyond it are dropped. Ids come in ascending order,
    // which lets the loop stop at the first one too large.
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos && id < m_fixtures.size();
         id = fixtures.find_next(id))
        m_fixtures.set(id);
    showTimelineOf(sceneId);
    loadLookOf(type);
    updateTitle();
    m_transition->setScene(sceneId);
    emit currentSceneChanged(sceneId);
}

void SceneEditor::clearCurrentScene()
{
    // The edit is ended while the scene is still set. If endEdit reports failure, editing is
    // stopped anyway, since the scene is going away.
    if (m_editing && !endEdit(false))
        stopEditing();
    m_scene = Archive::ConstObjectPtr<Scene>();
    m_sceneId = -1;
    m_sceneType = 255;
    m_fixtures.reset();
    m_elements.reset();
    showTimelineOf(-1);
    loadLookOf(Scene::NoType);
    updateTitle();
    m_transition->setScene(-1);
    emit currentSceneChanged(-1);
    // Last, so whatever reacts to the mode's exit finds the scene already cleared.
    leaveMode();
}

void SceneEditor::leaveMode()
{
    // The mode goes with its scene, as after a commit or a discard: left
    // open without one, it would keep the project's transport (Play) off,
    // the simulation having let go of the scene's preview with nothing after it.
    if (!m_services)
        return;
    SceneEditorState* mode = m_services->modes.sceneEditorState();
    // An inactive mode gets no event, so clearing the scene outside the mode leaves the state
    // machine untouched.
    if (!mode || !mode->active())
        return;
    m_services->modes.postEvent(new DeactivateSceneEditorEvent);
    // Posting alone would leave the mode active until the event loop came round; the flush has the
    // event handled before returning.
    flushStateMachineEvents(&m_services->modes);
}

void SceneEditor::showTimelineOf(int sceneId)
{
    const auto scene = sceneId >= 0 ? Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId))
                                    : Archive::ConstObjectPtr<Scene>();
    // Only dynamic and timeline scenes with content have rows to show. A static scene, a missing
    // one or id -1 leaves the model empty.
    const bool timeline = scene && (scene->getType() == Scene::Dynamic || scene->getType() == Scene::Timeline)
                          && scene->getContentId() != Scene::NoContent;
    // Emptied first, so rows of the previous scene cannot remain and showing the same timeline
    // again still reaches the model as a change.
    m_rowModel->setTimeline(-1);
    if (timeline)
        m_rowModel->setTimeline(std::int32_t(scene->getContentId()));
    followTimelineLength();
}

void SceneEditor::updateTitle()
{
    const QString name = m_sceneId >= 0 ? TextUtils::sceneName(std::uint32_t(m_sceneId)) : QString();
    m_stateText.setTitleText(tr("Editing %1").arg(name));
}

void SceneEditor::loadLookOf(std::uint8_t type)
{
    // The steps of one scene's look mean nothing for the next.
    closeLook();
    // Cleared after closeLook has reset m_lookLoaded, so onOwnStackIndexChanged ignores the index
    // change this causes.
    m_lookStack->clear();
    if (!m_editor || (type != Scene::Static && type != Scene::Dynamic) || m_sceneId < 0)
        return;
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(m_sceneId));
    if (!scene)
        return;
    // Set before the editor gets its provider, since getLook finds the look through it. If the
    // content does not exist, the function stops below with m_lookLoaded still false.
    m_lookTarget = scene->getContentId();
    const bool exists = type == Scene::Dynamic ? bool(Archive::findObject<Timeline>(m_lookTarget))
                                               : bool(Archive::findObject<StaticScene>(m_lookTarget));
    if (!exists)
        return;
    m_lookLoaded = true;
    m_lookDynamic = type == Scene::Dynamic;
    // Suspended for as long as a dynamic scene's look is loaded; closeLook lifts it again, so the
    // two calls must stay paired.
    if (m_lookDynamic)
        m_editor->setLiveOutputSuspended(true);
    m_editor->setLookProvider(std::static_pointer_cast<SceneEditor>(shared_from_this()));
    refreshFrontEndValues();
    // The starting point for undo: the first step taken goes back to this look.
    m_editor->fillLook(m_keptLook);
    // Connected last, so nothing the editor reports while the look is being loaded turns into an
    // undo step.
    connect(m_editor, &Editor::lookModified, this, &SceneEditor::onLookModified, Qt::UniqueConnection);
}

void SceneEditor::closeLook()
{
    // Read before the flags are reset, as the suspended live output has to be resumed at the end.
    // Calling this with no look loaded is harmless: the provider and the output are then left
    // alone.
    const bool wasDynamic = m_lookLoaded && m_lookDynamic;
    m_lookTarget = NoId;
    m_keptLook = Look();
    if (!m_editor)
        return;
    // Disconnected before the provider is taken away, so that removal cannot be recorded as a
    // change by the user.
    disconnect(m_editor, &Editor::lookModified, this, &SceneEditor::onLookModified);
    if (m_lookLoaded)
        m_editor->setLookProvider(nullptr);
    m_lookLoaded = false;
    if (wasDynamic)
        m_editor->setLiveOutputSuspended(false);
}

// Gives the stored look of the open scene: the base look of the timeline for a dynamic scene, the
// static scene's own look otherwise. The reference is empty when there is no target or its object
// no longer exists.
LookReference SceneEditor::getLook() const
{
    if (m_lookTarget == NoId)
        return LookReference();
    if (m_sceneType == Scene::Dynamic) {
        const auto timeline = Archive::findObject<Timeline>(m_lookTarget);
        if (!timeline)
            return LookReference();
        // The look lies inside the archive object, so the object pointer is put in a shared holder
        // that travels with the reference and keeps the address valid while it is in use.
        auto holder = std::make_shared<Archive::ConstObjectPtr<Timeline>>(timeline);
        return LookReference(holder, &(*holder)->baseLook);
    }
    const auto scene = Archive::findObject<StaticScene>(m_lookTarget);
    if (!scene)
        return LookReference();
    auto holder = std::make_shared<Archive::ConstObjectPtr<StaticScene>>(scene);
    return LookReference(holder, &(*holder)->getLook());
}

// Gives -1 both when no scene is open and when the open one can no longer be found.
int SceneEditor::getSpaceId() const
{
    if (m_sceneId < 0)
        return -1;
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(m_sceneId));
    return scene ? int(scene->getLocation().spaceId) : -1;
}

void SceneEditor::onLookModified(int sequenceNumber)
{
    if (!m_lookLoaded)
        return;
    // The editor shows the new look already: the command keeps the one
    // from before, and the new one is where the next step starts from.
    m_inLookStep = true;
    // The push runs the command's redo and emits the index change at once; m_inLookStep keeps
    // onOwnStackIndexChanged from refreshing and writing a second time. For looks A, B, C the
    // first command keeps A, m_keptLook then becomes B, and the next command keeps B.
    m_lookStack->push(new ModifyEditorLookCommand(m_editor, m_keptLook, sequenceNumber));
    m_inLookStep = false;
    m_editor->fillLook(m_keptLook);
    refreshFrontEndValues();
    // A dynamic scene's look plays from its timeline: written at once.
    if (m_editing && m_sceneType == Scene::Dynamic)
        writeLook(LookWrite::Changed);
}

// Acts on undo and redo only: changes of index from a push or from clearing the stack are turned
// away by the two flags.
void SceneEditor::onOwnStackIndexChanged()
{
    if (!m_lookLoaded || m_inLookStep)
        return;
    // Undo or redo of a look step swapped the editor's look.
    m_editor->fillLook(m_keptLook);
    refreshFrontEndValues();
    // The same write as for a new step, so the stored dynamic look follows undo and redo as well.
    if (m_editing && m_sceneType == Scene::Dynamic)
        writeLook(LookWrite::Changed);
}

void SceneEditor::onRebuildEditorRequest()
{
    if (!m_lookLoaded)
        return;
    // What can be edited is worked out before the values are read, because IcmyEditor asks the
    // editor for intensities only if its intensity part is editable.
    m_extendedFunctions->refreshEditableFunctions();
    m_icmy->updateEditableFunctions();
    m_directColour->updateEditableFunctions();
    refreshFrontEndValues();
}

// Needs the three front ends, so it may be called only when there is an editor; callers make sure
// by checking m_lookLoaded or, in loadLookOf, the editor itself.
void SceneEditor::refreshFrontEndValues()
{
    m_icmy->refreshValues();
    m_directColour->refreshValues();
    m_extendedFunctions->notifyValuesChanged();
}

#include "editors/scene_editor.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/modify_editor_look_command.h"
#include "editors/extended_function_editor.h"
#include "archive/typed_access.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "editor/editor.h"
#include "editor/timescale_model.h"
#include "property_models/scene_transition_property_model.h"
#include "model/programming/scene.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QUndoStack>

SceneEditor::SceneEditor(const PresetTemplates::Library* library, Editor* editor, QObject* parent)
    : QObject(parent)
    , m_rebuildIndicator(std::make_unique<QAction>())
    , m_rowModel(std::make_unique<VeskoTimelineRowModel>())
    , m_timescale(std::make_unique<TimescaleModel>())
    , m_editor(editor)
    , m_lookStack(std::make_unique<QUndoStack>())
{
    if (m_editor) {
        m_extendedFunctions = std::make_unique<ExtendedFunctionEditor>(editor);
        connect(editor, &Editor::lookModified, this, &SceneEditor::onLookModified);
        connect(editor, &Editor::rebuildEditorRequest, this, &SceneEditor::onRebuildEditorRequest);
        // A look loaded anew is where the next step starts from.
        connect(editor, &Editor::reloaded, this, [this] {
            if (m_lookLoaded)
                m_editor->fillLook(m_keptLook);
        });
        connect(m_lookStack.get(), &QUndoStack::indexChanged, this, [this] {
            if (m_lookLoaded)
                m_extendedFunctions->notifyValuesChanged();
        });
    }
    m_rowModel->setPresetLibrary(library);
    if (library) {
        m_elementEditor = std::make_unique<VeskoTimelineElEditor>(m_rowModel.get(), *library);
        m_rowModel->setElementEditor(m_elementEditor.get());
    }
    m_transition = std::make_unique<SceneTransitionPropertyModel>([] { return Editor::instance(); },
                                                                  m_elementEditor.get());
    m_rebuildIndicator->setVisible(false);
    retranslate();
}

SceneEditor::~SceneEditor()
{
    // The stack clears itself last, after the extended-function editor its
    // index signal refreshes is gone.
    m_lookStack->disconnect(this);
}

void SceneEditor::updateIcons()
{
    if (m_elementEditor)
        m_elementEditor->updateIcons();
}

void SceneEditor::retranslate()
{
    m_rebuildIndicator->setText(tr("Building timelines..."));
    updateTitle();
    if (m_elementEditor)
        m_elementEditor->retranslate();
}

void SceneEditor::onTimelineArrayChanged()
{
    m_rowModel->reloadTimeline();
    followTimelineLength();
    if (m_elementEditor)
        m_elementEditor->refreshTimes();
}

void SceneEditor::followTimelineLength()
{
    const std::chrono::milliseconds length(m_rowModel->timelineLength());
    if (length == m_timescale->length())
        return;
    m_timescale->setLength(length);
    m_timescale->setRange(std::chrono::milliseconds(0), length);
}

void SceneEditor::setRebuildQueued(bool queued)
{
    m_rebuildIndicator->setVisible(queued);
}

void SceneEditor::setCurrentScene(int sceneId, std::uint8_t type, const Pellin::Bitvector& fixtures)
{
    m_sceneId = sceneId;
    m_sceneType = type;
    m_fixtures.reset();
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos && id < m_fixtures.size(); id = fixtures.find_next(id))
        m_fixtures.set(id);
    showTimelineOf(sceneId);
    loadLookOf(type);
    updateTitle();
    m_transition->setScene(sceneId);
    emit currentSceneChanged(sceneId);
}

void SceneEditor::clearCurrentScene()
{
    m_sceneId = -1;
    m_sceneType = 255;
    m_fixtures.reset();
    showTimelineOf(-1);
    loadLookOf(Scene::NoType);
    updateTitle();
    m_transition->setScene(-1);
    emit currentSceneChanged(-1);
}

bool SceneEditor::activate(std::uint32_t sceneId)
{
    const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId));
    if (!scene || scene->getType() == Scene::Off)
        return false;
    if (static_cast<int>(sceneId) == m_sceneId)
        return true;
    // Straight from one scene to the next: the listeners hear of the new one only.
    const Pellin::Bitvector fixtures =
        UsageTracker::getFixturesInSpace(scene->getLocation().spaceId, UsageTracker::SubSpaceMode::Descendants);
    setCurrentScene(static_cast<int>(sceneId), scene->getType(), fixtures);
    return true;
}

void SceneEditor::showTimelineOf(int sceneId)
{
    const auto scene = sceneId >= 0 ? Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId))
                                    : Archive::ConstObjectPtr<Scene>();
    const bool timeline = scene && (scene->getType() == Scene::Dynamic || scene->getType() == Scene::Timeline)
                          && scene->getContentId() != Scene::NoContent;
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
    m_lookStack->clear();
    m_lookLoaded = m_editor && (type == Scene::Static || type == Scene::Dynamic);
    m_keptLook = Look();
    if (m_lookLoaded) {
        m_editor->fillLook(m_keptLook);
        m_extendedFunctions->notifyValuesChanged();
    }
}

void SceneEditor::onLookModified(int sequenceNumber)
{
    if (!m_lookLoaded)
        return;
    // The editor shows the new look already: the command keeps the one
    // from before, and the new one is where the next step starts from.
    m_lookStack->push(new ModifyEditorLookCommand(m_editor, m_keptLook, sequenceNumber));
    m_editor->fillLook(m_keptLook);
}

void SceneEditor::onRebuildEditorRequest()
{
    if (!m_lookLoaded)
        return;
    m_extendedFunctions->refreshEditableFunctions();
    m_extendedFunctions->notifyValuesChanged();
}

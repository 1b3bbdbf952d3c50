// The scene editor's edit: opening a scene, recording what changes while it
// is open, and ending it by commit or discard, with the questions asked on
// the way out.

#include "editors/scene_editor.h"

#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/binary_stream.h"
#include "commands/edit_scene_command.h"
#include "editor/editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/programming/fixture.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/static_scene_operations.h"
#include "pellin_widgets/app/archive_command.h"
#include "pellin_widgets/app/dialog_service.h"
#include "programming/timeline_builder.h"
#include "property_models/scene_transition_property_model.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QUndoStack>

#include <utility>

namespace {

void copyBits(const Pellin::Bitvector& from, Pellin::Bitvector& to)
{
    to.reset();
    for (auto id = from.find_first(); id != Pellin::Bitvector::npos && id < to.size(); id = from.find_next(id))
        to.set(id);
}

bool editsLook(std::uint8_t type)
{
    return type == Scene::Static || type == Scene::Dynamic;
}

QByteArray bytesOf(const Look& look)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    look.save(out);
    out.close();
    return bytes;
}

// The look the project holds for the target, null when there is none.
const Look* archivedLook(std::uint8_t type, std::uint32_t target, Archive::ConstObjectPtr<Timeline>& timeline,
                         Archive::ConstObjectPtr<StaticScene>& scene)
{
    if (type == Scene::Dynamic) {
        timeline = Archive::findObject<Timeline>(Archive::ObjectId(target));
        return timeline ? &timeline->baseLook : nullptr;
    }
    scene = Archive::findObject<StaticScene>(Archive::ObjectId(target));
    return scene ? &scene->getLook() : nullptr;
}

} // namespace

bool SceneEditor::activate(std::uint32_t sceneId)
{
    if (sceneId == NoId)
        return false;
    if (int(sceneId) == m_sceneId)
        return true;
    const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId));
    if (!scene || scene->getType() > Scene::Timeline)
        return false;
    // Switching scenes asks as leaving does: nothing is committed or thrown
    // away behind the user's back.
    if (m_editing && !endAsAnswered())
        return false;
    emit aboutToOpen(sceneId);
    m_scene = scene;
    m_sceneId = int(sceneId);
    m_sceneType = scene->getType();
    beginEdit();
    updateTitle();
    if (m_services) {
        m_services->modes.postEvent(new ActivateSceneEditorEvent);
        flushStateMachineEvents(&m_services->modes);
    }
    emit currentSceneChanged(m_sceneId);
    selectSceneFixtures();
    return true;
}

void SceneEditor::beginEdit()
{
    m_editing = true;
    fillSpaceSets(m_scene);
    showTimelineOf(m_sceneId);
    loadLookOf(m_sceneType);
    m_transition->setScene(m_sceneId);
    m_stackConnection =
        connect(m_lookStack.get(), &QUndoStack::indexChanged, this, &SceneEditor::onOwnStackIndexChanged);
    if (m_services)
        m_services->undo.pushStack(m_lookStack.get());
    if (m_sceneType == Scene::Dynamic && m_elementEditor)
        m_elementEditor->selectAll();
    try {
        Archive::startRecordingEdits(0);
        m_recording = true;
    } catch (const Archive::archive_exception& error) {
        // Without a project there is nothing to record.
        m_recording = false;
        reportFailure(error);
    }
}

void SceneEditor::fillSpaceSets(const Archive::ConstObjectPtr<Scene>& scene)
{
    const std::uint32_t space = scene ? scene->getLocation().spaceId : NoId;
    copyBits(UsageTracker::getFixturesInSpace(space, UsageTracker::SubSpaceMode::DependentDescendants), m_fixtures);
    m_elements.reset();
    if (!scene || !editsLook(scene->getType()))
        return;
    for (auto id = m_fixtures.find_first(); id != Pellin::Bitvector::npos; id = m_fixtures.find_next(id)) {
        const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(id));
        if (!fixture)
            continue;
        for (const std::uint32_t element : fixture->getElementIds())
            if (element < m_elements.size())
                m_elements.set(element);
    }
}

void SceneEditor::selectSceneFixtures()
{
    if (!m_services)
        return;
    VeskoSelectionManager& selection = m_services->selection;
    selection.lock();
    selection.clearSelection(VeskoSelectionManager::Scenes);
    if (editsLook(m_sceneType))
        selection.selectFixtures(m_fixtures, SelectionManager::ClearAndSelect);
    else
        selection.clearSelection(VeskoSelectionManager::Fixtures);
    selection.unlock();
}

bool SceneEditor::hasChanges() const
{
    return !m_lookStack->isClean();
}

bool SceneEditor::endEdit(bool commit)
{
    if (!m_editing)
        return true;
    // A static look reaches the project only now; one that cannot be written
    // keeps the scene open with nothing lost.
    if (commit && !writeLook(LookWrite::AtCommit))
        return false;
    disconnect(m_stackConnection);
    if (m_services)
        m_services->undo.popStack(m_lookStack.get());
    if (!(commit ? pushRecording() : discardEdit())) {
        m_stackConnection =
            connect(m_lookStack.get(), &QUndoStack::indexChanged, this, &SceneEditor::onOwnStackIndexChanged);
        if (m_services)
            m_services->undo.pushStack(m_lookStack.get());
        return false;
    }
    stopEditing();
    return true;
}

bool SceneEditor::writeLook(LookWrite when)
{
    if (!m_editor || !m_lookLoaded || m_lookTarget == NoId)
        return true;
    try {
        Look look;
        if (when == LookWrite::Changed)
            look = m_keptLook;
        else
            m_editor->fillLook(look);
        if (m_sceneType == Scene::Dynamic)
            look.setLayer(4095);
        if (when == LookWrite::AtCommit) {
            // The same look again changes nothing: no write, no rebuild, and
            // an edit that changed nothing leaves no step.
            Archive::ConstObjectPtr<Timeline> timeline;
            Archive::ConstObjectPtr<StaticScene> scene;
            const Look* held = archivedLook(m_sceneType, m_lookTarget, timeline, scene);
            if (held && bytesOf(*held) == bytesOf(look))
                return true;
        }
        Archive::EditContext transaction(0);
        if (m_sceneType == Scene::Dynamic) {
            const auto timeline = Archive::editObject<Timeline>(m_lookTarget);
            if (!timeline)
                throw Archive::archive_exception(Archive::FindError, m_lookTarget, Timeline::_getArrayId(), 0);
            timeline->baseLook = std::move(look);
        } else {
            const auto scene = Archive::editObject<StaticScene>(m_lookTarget);
            if (!scene)
                throw Archive::archive_exception(Archive::FindError, m_lookTarget, StaticScene::_getArrayId(), 0);
            scene->getLook() = std::move(look);
        }
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        reportFailure(error);
        return false;
    }
    queueLookRebuilds();
    return true;
}

void SceneEditor::queueLookRebuilds() const
{
    if (m_sceneType == Scene::Dynamic) {
        const auto timeline = Archive::findObject<Timeline>(m_lookTarget);
        if (!timeline)
            return;
        TimelineOperations operations;
        timeline->collectAllBuildOperations(operations);
        TimelineBuilder::queueTimelineOperations(m_lookTarget, operations);
        return;
    }
    TimelineBuilder::Operations operations;
    TarnelOperations::addStaticSceneOperations(m_lookTarget, operations);
    if (!operations.empty())
        TimelineBuilder::queueOperations(operations);
}

bool SceneEditor::pushRecording()
{
    if (!m_recording)
        return true;
    Archive::EditUndoData recorded;
    try {
        recorded = Archive::stopRecordingEdits(0);
    } catch (const Archive::archive_exception& error) {
        reportFailure(error);
    }
    m_recording = false;
    pushAsStep(std::move(recorded));
    return true;
}

void SceneEditor::pushAsStep(Archive::EditUndoData recorded)
{
    // An edit that reached nothing in the project leaves no step: the
    // framework refuses the empty command. A scene removed during its own
    // edit still leaves the edit undoable, without rebuilds of its own.
    std::unique_ptr<EditUndoCommand> command;
    if (Archive::findObject<Scene>(Archive::ObjectId(m_sceneId)))
        command = EditSceneCommand::make(std::move(recorded), std::uint32_t(m_sceneId));
    else {
        command = std::make_unique<EditUndoCommand>(std::move(recorded));
        command->setText(tr("Edit Scene"));
    }
    if (command && m_services)
        m_services->undo.push(command);
}

bool SceneEditor::discardEdit()
{
    if (!m_recording)
        return true;
    const std::uint32_t timelineId = m_sceneType == Scene::Static ? NoId : std::uint32_t(m_scene ? m_scene->getContentId() : NoId);
    TimelineOperations operations;
    if (m_sceneType == Scene::Timeline && m_elementEditor)
        m_elementEditor->clearSelection();
    if (const auto timeline = Archive::findObject<Timeline>(timelineId); timeline && timelineId != NoId)
        timeline->collectAllBuildOperations(operations);
    Archive::EditUndoData recorded;
    bool reverted = false;
    try {
        Archive::EditContext transaction(0);
        recorded = Archive::stopRecordingEdits(0);
        m_recording = false;
        Archive::undoEdit(recorded, 0);
        transaction.commit();
        reverted = true;
    } catch (const Archive::archive_exception& error) {
        reportFailure(error);
    }
    if (m_recording)
        return false; // nothing taken: the edit stays open and recorded
    if (!reverted) {
        // The edits stay in the project: rather than losing them from the
        // history they become one step the user can still undo, and the
        // scene stays open on a fresh recording.
        pushAsStep(std::move(recorded));
        m_lookStack->clear();
        try {
            Archive::startRecordingEdits(0);
            m_recording = true;
        } catch (const Archive::archive_exception& error) {
            reportFailure(error);
        }
        return false;
    }
    if (m_sceneType == Scene::Static) {
        queueLookRebuilds();
    } else if (const auto timeline = Archive::findObject<Timeline>(timelineId); timeline && timelineId != NoId) {
        timeline->collectAllBuildOperations(operations);
        TimelineBuilder::queueTimelineOperations(timelineId, operations);
    }
    return true;
}

void SceneEditor::stopEditing()
{
    // After an edit that could not be ended (reported already) this also
    // lets go of the stack and the recording; the edits stay in the project.
    disconnect(m_stackConnection);
    if (m_services)
        m_services->undo.popStack(m_lookStack.get());
    if (m_recording) {
        try {
            Archive::stopRecordingEdits(0);
        } catch (const Archive::archive_exception&) {
        }
        m_recording = false;
    }
    m_editing = false;
    closeLook();
    m_rowModel->setTimeline(-1);
    followTimelineLength();
    m_transition->setScene(-1);
    m_lookStack->clear();
    m_fixtures.reset();
    m_elements.reset();
}

void SceneEditor::closeScene(bool postDeactivate)
{
    const int previous = m_sceneId;
    m_sceneId = -1;
    m_sceneType = Scene::NoType;
    m_scene = Archive::ConstObjectPtr<Scene>();
    updateTitle();
    emit currentSceneChanged(-1);
    if (!m_services)
        return;
    if (!postDeactivate) {
        // The mode's selection filter refuses scenes until the mode has gone.
        m_selectAfterExit = previous;
        return;
    }
    m_services->modes.postEvent(new DeactivateSceneEditorEvent);
    flushStateMachineEvents(&m_services->modes);
    if (previous >= 0)
        m_services->selection.selectScene(std::uint32_t(previous), SelectionManager::ClearAndSelect);
}

bool SceneEditor::commitEdit()
{
    if (!m_editing || !endEdit(true))
        return false;
    closeScene(true);
    return true;
}

bool SceneEditor::cancelEdit()
{
    if (!m_editing)
        return false;
    if (hasChanges() && ask(Question::DiscardChanges) == Answer::Cancel)
        return false;
    if (!endEdit(false))
        return false;
    closeScene(true);
    return true;
}

bool SceneEditor::confirmLeave()
{
    if (!m_editing || m_sceneType == Scene::NoType || !endAsAnswered())
        return false;
    // The transition being taken leaves the mode: no event of our own.
    closeScene(false);
    return true;
}

bool SceneEditor::endBeforeProjectCloses()
{
    if (!m_editing)
        return true;
    if (!endAsAnswered())
        return false;
    closeScene(true);
    return true;
}

bool SceneEditor::endAsAnswered()
{
    // Without changes there is nothing to ask: the empty edit is discarded.
    const Answer answer = hasChanges() ? ask(Question::CommitOrDiscard) : Answer::Discard;
    return answer != Answer::Cancel && endEdit(answer == Answer::Commit);
}

void SceneEditor::onModeExited()
{
    if (m_editing)
        endAfterModeExit();
    const int previous = std::exchange(m_selectAfterExit, -1);
    if (previous >= 0 && m_services)
        m_services->selection.selectScene(std::uint32_t(previous), SelectionManager::ClearAndSelect);
}

void SceneEditor::endAfterModeExit()
{
    // The mode ended some other way (the project closes): the user still
    // decides what becomes of the changes, but can no longer keep them open.
    const Answer answer = hasChanges() ? ask(Question::CommitOrDiscardClosing) : Answer::Discard;
    if (!endEdit(answer != Answer::Discard))
        stopEditing();
    closeScene(false);
}

SceneEditor::Answer SceneEditor::ask(Question question) const
{
    if (m_prompt)
        return m_prompt(question);
    // Nobody to ask (a view's own test): keep what was edited, the scene
    // open where the user could still decide.
    return question == Question::CommitOrDiscardClosing ? Answer::Commit : Answer::Cancel;
}

QString SceneEditor::questionSubject() const
{
    const QString name = m_sceneId >= 0 ? TextUtils::sceneName(std::uint32_t(m_sceneId)) : QString();
    return name.isEmpty() ? tr("the scene") : name;
}

SceneEditor::Prompt SceneEditor::dialogPrompt(std::function<DialogService&()> service) const
{
    // The prompt lives in this editor: it never outlasts it.
    return [this, service = std::move(service)](Question question) {
        using Button = DialogService::Button;
        DialogService& dialogs = service();
        QWidget* window = QApplication::activeWindow();
        if (question == Question::DiscardChanges) {
            const int clicked = dialogs.showMessage(
                window, QMessageBox::Question, tr("Discard changes"),
                tr("Do you want to discard the changes to %1?").arg(questionSubject()), {},
                {Button{tr("Discard"), QMessageBox::DestructiveRole}, Button{{}, QMessageBox::RejectRole}});
            return clicked == 0 ? Answer::Discard : Answer::Cancel;
        }
        QList<Button> buttons{Button{tr("Commit"), QMessageBox::AcceptRole},
                              Button{tr("Discard"), QMessageBox::DestructiveRole}};
        const bool closing = question == Question::CommitOrDiscardClosing;
        if (!closing)
            buttons.append(Button{{}, QMessageBox::RejectRole});
        const int clicked = dialogs.showMessage(
            window, QMessageBox::Question, tr("Unsaved changes"),
            tr("Do you want to commit or discard the changes to %1?").arg(questionSubject()), {}, buttons);
        if (clicked == 1)
            return Answer::Discard;
        if (clicked == 0)
            return Answer::Commit;
        // Closed without a choice: while the project closes the changes are
        // kept, otherwise the scene stays open.
        return closing ? Answer::Commit : Answer::Cancel;
    };
}

void SceneEditor::reportFailure(const Archive::archive_exception& error) const
{
    if (ArchiveCommand::archiveErrorHandler)
        ArchiveCommand::archiveErrorHandler(tr("Edit Scene"), error);
}

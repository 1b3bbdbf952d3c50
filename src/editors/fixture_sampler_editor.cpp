#include "editors/fixture_sampler_editor.h"

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/commit_fixture_sampler_editor_command.h"
#include "commands/fixture_samplers.h"
#include "commands/set_fixture_sampler_position_command.h"
#include "commands/set_fixture_sampler_rect_command.h"
#include "model/programming/fixture_sampler.h"
#include "operations/space_operations.h"
#include "pellin_core/id_change_set.h"
#include "programming/timeline_builder.h"

#include <QLoggingCategory>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(samplerEditorLog, "kivorra.sampler_editor")

constexpr std::uint32_t EditorSpaceArray = 45;

} // namespace

FixtureSamplerEditor::FixtureSamplerEditor(UndoFramework& undo, QObject* parent)
    : QObject(parent)
    , m_undo(undo)
{
}

FixtureSamplerEditor::~FixtureSamplerEditor() = default;

void FixtureSamplerEditor::updateIcons() {}

void FixtureSamplerEditor::retranslate() {}

void FixtureSamplerEditor::onSelectionChanged(const IdChangeSet&, const IdChangeSet&) {}

void FixtureSamplerEditor::reloadSampler() {}

void FixtureSamplerEditor::onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>&) {}

void FixtureSamplerEditor::onSpaceArrayChanged(const Archive::ArrayChange<Space>&) {}

bool FixtureSamplerEditor::activate(std::uint32_t samplerId)
{
    if (m_active || !Archive::findObject<FixtureSampler>(samplerId))
        return false;
    try {
        Archive::startRecordingEdits(0);
    } catch (const Archive::archive_exception& error) {
        // No project open: there is nothing to edit.
        qCInfo(samplerEditorLog, "Sampler editor not started: %s", error.what());
        return false;
    }
    m_active = true;
    m_samplerId = samplerId;
    m_undo.pushStack(&m_stack);
    emit editedSamplerChanged(int(samplerId));
    return true;
}

bool FixtureSamplerEditor::moveSampler(const QPointF& position)
{
    if (!m_active)
        return false;
    auto command = std::make_unique<SetFixtureSamplerPositionCommand>(m_samplerId, position);
    return m_undo.push(command);
}

bool FixtureSamplerEditor::resizeSampler(const QPointF& position, const QSizeF& size)
{
    if (!m_active)
        return false;
    auto command = std::make_unique<SetFixtureSamplerRectCommand>(m_samplerId, position, size);
    return m_undo.push(command);
}

bool FixtureSamplerEditor::deactivate()
{
    if (!m_active)
        return false;
    Archive::EditUndoData recorded = Archive::stopRecordingEdits(0);
    leave();
    // An activation without edits is refused: no empty step.
    auto command = std::make_unique<CommitFixtureSamplerEditorCommand>(m_samplerId, std::move(recorded));
    return m_undo.push(command);
}

void FixtureSamplerEditor::cancel()
{
    if (!m_active)
        return;
    leave();
    try {
        Archive::EditContext transaction(0);
        const Archive::EditUndoData recorded = Archive::stopRecordingEdits(0);
        Archive::undoEdit(recorded, 0);
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        qCWarning(samplerEditorLog, "Sampler edits not put back: %s", error.what());
        return;
    }
    FixtureSamplers::forgetDefault(m_samplerId);
    const UsageRecords::ObjectRef owner = FixtureSamplers::owner(m_samplerId);
    if (owner.arrayId != EditorSpaceArray)
        return;
    TimelineBuilder::Operations operations;
    TarnelOperations::collectSpaceTimelineOperations(owner.objectId, operations);
    TimelineBuilder::queueOperations(operations);
}

void FixtureSamplerEditor::leave()
{
    m_active = false;
    m_undo.popStack();
    m_stack.clear();
    emit editedSamplerChanged(-1);
}

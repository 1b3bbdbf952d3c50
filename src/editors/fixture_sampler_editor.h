#pragma once

// The pixel-grid editor: moves, sizes and turns the fixture sampler of a
// space (the grid that applies the space's fixtures to pixels in scenes) on
// the plan, in the modes "EditSpaceFixtureSampler" (from the plan) and
// "EditSceneFixtureSampler" (from the scene editor, for a dynamic scene's
// space). Outside them it follows the one selected space, or the edited
// scene's space, and keeps its renderer current. While a mode runs the
// editor's own undo stack is the active one and every change (a drag, a
// property edit) is a real edit of the project and a step there; the
// archive records them all. Commit turns the record into one project step;
// Cancel puts everything back and leaves no step. Should that fail, the
// record goes onto the project's stack instead, so it can still be undone.
// While an edit waits for the timeline builder (pushes are held) the step
// enters the stack once the wait is over.

#include "appengine/services/vesko_state_text.h"
#include "editors/fixture_sampler_renderer.h"
#include "plan/plan_edit_services.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <memory>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class CommitFixtureSamplerEditorCommand;
class FixtureSampler;
class GeometryCache;
class IdChangeSet;
class QAction;
class SceneEditor;
class Space;

class FixtureSamplerEditor : public QObject, public FixtureSamplerPlacement
{
    Q_OBJECT

public:
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    // Follows "Select" and both pixel-grid modes of the services' state
    // machine. The services and the geometry outlive the editor.
    FixtureSamplerEditor(const PlanEditServices& services, GeometryCache& geometry, QObject* parent = nullptr);
    ~FixtureSamplerEditor() override;

    // The scene editor's current scene chooses the space while it edits one.
    void followSceneEditor(SceneEditor& sceneEditor);

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // "Edit pixel grid..." (enabled with a space chosen), "Commit", "Cancel".
    QAction* editAction() const { return m_editAction; }
    QAction* commitAction() const { return m_commitAction; }
    QAction* cancelAction() const { return m_cancelAction; }
    // The title of both modes ("Editing matrix for ...").
    VeskoStateText& stateText() { return m_stateText; }
    FixtureSamplerRenderer& renderer() { return *m_renderer; }
    QUndoStack& undoStack() { return m_stack; }

    // The space whose sampler is shown (-1 none); its sampler.
    void setSpace(std::uint32_t spaceId);
    std::uint32_t spaceId() const { return m_spaceId; }
    std::uint32_t samplerId() const { return m_samplerId; }
    // The space's colour and transform, the sampler's rectangle and grid
    // and its pixel matrix's cells to the renderer; nothing without both ids.
    void refresh();
    void reloadCells();
    // setSpace with the one selected space, else -1.
    void updateFromSelection();

    // A mode starts and ends editing; Commit and Cancel leave the mode.
    void beginEdit();
    void endEdit();
    void requestCommit();
    void requestCancel();
    bool isActive() const { return m_active; }

    // A drag's move: one command on the active stack; false when nothing
    // was edited.
    bool moveSampler(const QPointF& centre) override;
    bool resizeSampler(const QPointF& centre, const QSizeF& size) override;

    // The application engine's forwards.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes);
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

signals:
    // The sampler an edit works on, -1 when it ends (its property model
    // shows that one sampler).
    void editedSamplerChanged(int samplerId);

private:
    void connectStates();
    void commit();
    void revert();
    // Onto the active stack; while pushes are held, once the hold is lifted.
    void pushRecorded(std::unique_ptr<CommitFixtureSamplerEditorCommand> command);
    bool selectActive() const;

    PlanEditServices m_services;
    GeometryCache& m_geometry;
    VeskoStateText m_stateText;
    QUndoStack m_stack;
    QAction* m_editAction = nullptr;
    QAction* m_commitAction = nullptr;
    QAction* m_cancelAction = nullptr;
    FixtureSamplerRenderer* m_renderer = nullptr;
    std::function<void()> m_exitAction;
    std::function<void()> m_restoreSelection;
    std::uint32_t m_spaceId = NoId;
    std::uint32_t m_samplerId = NoId;
    bool m_active = false;
};

#pragma once

// Keeps the plan's item masks in step with the visibility of its five kinds
// of item: the user's stored choice, and the overrides the canvas modes push
// while they need a kind shown (placing fixtures shows fixtures and spaces,
// the scene painter scenes and spaces, and so on). In the scene editor with
// fixtures hidden only the fixtures of the edited scene's space and its
// dependent sub-spaces show. Leaving a mode brings the user's choice back.

#include <QObject>

#include <cstdint>
#include <vector>

class PlanItemVisibilityMasks;
class SceneEditor;
class PlanCanvas;
class VeskoStateMachine;

class PlanItemVisibility : public QObject
{
    Q_OBJECT

public:
    PlanItemVisibility(PlanItemVisibilityMasks& masks, PlanCanvas& plan, QObject* parent = nullptr);
    ~PlanItemVisibility() override;

    // Each mode's entry pushes its overrides, its exit pops them.
    void connectModeOverrides(const VeskoStateMachine& machine);
    // The edited scene decides the scene editor's fixtures.
    void connectSceneEditor(const SceneEditor& editor);

    // The plan's masks take the visibility in force now.
    void apply();
    int scopeSceneId() const { return m_sceneId; }

signals:
    // The visibility in force may have changed (the filter and its icon follow).
    void visibilityChanged();

private:
    void push(const std::vector<std::uint32_t>& arrays);
    void pop(const std::vector<std::uint32_t>& arrays);
    void enterSceneEditor();
    void leaveSceneEditor();
    void setScene(int sceneId);

    PlanItemVisibilityMasks& m_masks;
    PlanCanvas& m_plan;
    int m_sceneId = -1;
};

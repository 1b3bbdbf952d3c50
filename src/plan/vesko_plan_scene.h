#pragma once

// The application's plan: the plan scene of the open project with the items
// of its objects, which it rebuilds at activation and follows through edits.
// On every theme change it loads the theme's scene icons into the engine's
// scene icon set, which the scene items draw with. The arrow keys nudge the
// selected fixture instances: each press one undoable move, the presses of
// one selection merging into one step.

#include "pellin_widgets/plan/plan_scene.h"
#include "plan/vesko_plan_item_provider.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class BackgroundElement;
class Fixture;
class FixtureInstance;
class Layout;
class Scene;
class Space;
class Station;
class UndoFramework;
class VeskoSelectionManager;
class IdChangeSet;
struct SceneIconSet;

class VeskoPlanScene : public PlanScene
{
    Q_OBJECT

public:
    VeskoPlanScene(SceneIconSet& sceneIcons, UndoFramework& undoFramework, VeskoSelectionManager& selection,
                   QObject* parent = nullptr);
    ~VeskoPlanScene() override;

    VeskoPlanItemProvider& itemProvider() { return m_itemProvider; }
    // Reloads the six scene icons of the engine's icon set from the theme.
    void updateIcons();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void onBackgroundElementArrayChanged(const Archive::ArrayChange<BackgroundElement>& changes);
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    void onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>& changes);
    void onLayoutArrayChanged(const Archive::ArrayChange<Layout>& changes);
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);

protected:
    // Moves the selected fixture instances; false when none is selected or
    // none can move.
    bool nudgeSelection(const QPointF& offset) override;

private:
    SceneIconSet& m_sceneIcons;
    UndoFramework& m_undoFramework;
    VeskoSelectionManager& m_selection;
    VeskoPlanItemProvider m_itemProvider;
};

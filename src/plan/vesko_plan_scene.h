#pragma once

// The application's plan: the plan scene of the open project with the items
// of its objects, which it rebuilds at activation and follows through edits.
// On every theme change it loads the theme's scene icons into the engine's
// scene icon set, which the scene items draw with.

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
class IdChangeSet;
struct SceneIconSet;

class VeskoPlanScene : public PlanScene
{
    Q_OBJECT

public:
    explicit VeskoPlanScene(SceneIconSet& sceneIcons, QObject* parent = nullptr);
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

private:
    SceneIconSet& m_sceneIcons;
    VeskoPlanItemProvider m_itemProvider;
};

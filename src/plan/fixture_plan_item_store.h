#pragma once

// The plan items of fixture instances, by instance id, and the walks that set
// one piece of display state on all of them at once: the hover highlight,
// live output shown or not, live output for the fixtures of the edited scene,
// and the repaint of items whose live colours changed. Each walk visits the
// items in id order, allocates nothing and repaints only what changed.

#include "plan/plan_item_store.h"
#include "plan/vesko_plan_fixture_item.h"

#include <QPointer>

class FixtureInstance;
class ItemUnderMouse;
class PatchCache;
class PlanFeedback;
class SceneEditor;

class FixturePlanItemStore : public PlanItemStore<FixtureInstance, VeskoPlanFixtureItem>
{
public:
    // Each may be null (a test's plan): the items then show no live colours,
    // no hover highlight or no scene's fixtures.
    FixturePlanItemStore(PlanFeedback* feedback, const ItemUnderMouse* hovered, SceneEditor* sceneEditor,
                         const PatchCache* patch = nullptr);

    // Null never: every instance gets an item (it may draw nothing).
    VeskoPlanFixtureItem* createItem(const FixtureInstance& instance, QGraphicsItem* parent = nullptr);

    // Highlight 3 on the items of the fixtures the hovered object names, 0 on the rest.
    void applyHighlightToAllItems();
    void setFeedbackShownOnAllItems(bool on);
    // True: live output on exactly for the fixtures in the scene editor's
    // set; false: off everywhere, the set not read.
    void applySceneFixturesToAllItems(bool useScene);
    void updateFeedbackOfAllItems();
    // Each DALI fixture's item marked as without patch where it has none.
    void applyPatchToAllItems();
    void applyPatch(VeskoPlanFixtureItem& item) const;

private:
    PlanFeedback* m_feedback;
    const ItemUnderMouse* m_hovered;
    // Weak: the engine takes the scene editor down before the plan.
    QPointer<SceneEditor> m_sceneEditor;
    const PatchCache* m_patch;
};

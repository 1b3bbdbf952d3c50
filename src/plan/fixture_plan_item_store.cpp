/*
 * Creates the plan's fixture items and pushes outside state into them: hover highlight, feedback,
 * scene membership and patch. createItem() enters an item under its instance id, and the other
 * methods walk those entries when a state changes. Two of them set the same active flag of the
 * renderer, so the later call decides.
 */
#include "plan/fixture_plan_item_store.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "editors/scene_editor.h"
#include "model/programming/fixture_model_spec.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_fixture_renderer.h"

// The pointers are kept, not owned, and must outlive the store. Hover, scene editor and patch may
// be null; each is tested before use.
FixturePlanItemStore::FixturePlanItemStore(PlanFeedback* feedback, const ItemUnderMouse* hovered,
                                           SceneEditor* sceneEditor, const PatchCache* patch)
    : m_feedback(feedback)
    , m_hovered(hovered)
    , m_sceneEditor(sceneEditor)
    , m_patch(patch)
{
}

VeskoPlanFixtureItem* FixturePlanItemStore::createItem(const FixtureInstance& instance, QGraphicsItem* parent)
{
    auto* item = new VeskoPlanFixtureItem(callback(), m_feedback, parent);
    // The instance comes first: applyPatch() reads the fixture id and renderer, and enter() needs
    // the instance id.
    item->setFixtureInstance(instance);
    applyPatch(*item);
    return enter(item->fixtureInstanceId(), item);
}

void FixturePlanItemStore::applyHighlightToAllItems()
{
    const ItemUnderMouse* hovered = m_hovered;
    for (const auto& entry : m_items) {
        VeskoPlanFixtureItem* item = entry.second;
        if (!item || !item->renderer())
            continue;
        const int fixture = item->fixtureId();
        // Items that do not match are set to 0, which clears an earlier highlight. The match is by
        // fixture, so several instances of one can light together.
        item->setHighlightMode(hovered && fixture >= 0 && hovered->highlightsFixture(fixture) ? 3 : 0);
    }
}

void FixturePlanItemStore::setFeedbackShownOnAllItems(bool on)
{
    for (const auto& entry : m_items)
        if (VeskoPlanFixtureItem* item = entry.second; item && item->renderer())
            item->renderer()->setActive(on);
}

void FixturePlanItemStore::applySceneFixturesToAllItems(bool useScene)
{
    // Without a scene to follow this stays null, and the loop then sets the renderers inactive
    // instead of leaving them as they were.
    const Pellin::Bitvector* fixtures = useScene && m_sceneEditor ? &m_sceneEditor->fixtureSet() : nullptr;
    for (const auto& entry : m_items) {
        VeskoPlanFixtureItem* item = entry.second;
        if (!item || !item->renderer())
            continue;
        const int fixture = item->fixtureId();
        item->renderer()->setActive(fixtures && fixture >= 0 && Pellin::safeBitvectorTest(*fixtures, std::uint32_t(fixture)));
    }
}

void FixturePlanItemStore::applyPatchToAllItems()
{
    for (const auto& entry : m_items)
        if (VeskoPlanFixtureItem* item = entry.second)
            applyPatch(*item);
}

void FixturePlanItemStore::applyPatch(VeskoPlanFixtureItem& item) const
{
    // A DALI fixture is its ballast: without patch it drives none, however
    // the plan plays it. Other fixtures are often designed before they are
    // patched, and their patch is no one ballast.
    const bool dali = item.renderer() && item.renderer()->modelClass() == FixtureModelSpec::ClassDali;
    // An unpatched DALI fixture gets true, any other fixture false. With no patch cache or no
    // fixture id the item keeps its flag.
    if (m_patch && item.fixtureId() >= 0)
        item.setUnpatched(dali && !m_patch->isFixturePatched(item.fixtureId()));
}

void FixturePlanItemStore::updateFeedbackOfAllItems()
{
    for (const auto& entry : m_items)
        if (VeskoPlanFixtureItem* item = entry.second; item && item->renderer())
            item->refreshFeedback();
}

/*
 * Translates mode changes and the edited scene into what the plan's masks show. Entering a mode
 * pushes overrides onto the shared visibility masks and leaving it pops them; both then call
 * apply, which writes the resulting scope and shown state of each kind into the plan. The scene
 * editor chooses its override at entry, from the visibility at that moment. Scene changes reach
 * the plan only while fixtures are scoped.
 */
#include "plan/plan_item_visibility.h"

#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/modes/move_fixtures_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "editors/scene_editor.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/programming/scene.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/plan_canvas.h"
#include "plan/plan_item_mask.h"

#include <QString>

namespace {

// These numbers key both the overrides in PlanItemVisibilityMasks and the mask lookup in
// PlanCanvas, so the two must agree on them.
constexpr std::uint32_t Fixtures = 4;
constexpr std::uint32_t Spaces = 45;
constexpr std::uint32_t Scenes = 48;
constexpr std::uint32_t Stations = 50;

struct ModeOverride
{
    QState* state;
    std::vector<std::uint32_t> arrays;
};

// One list per mode serves both its entry and its exit, which keeps pushes and pops balanced for
// each kind.
std::vector<ModeOverride> modeOverrides(const VeskoStateMachine& machine)
{
    return {
        {machine.fixturePainterState(), {Fixtures, Spaces}},
        {machine.scenePainterState(), {Scenes, Spaces}},
        {machine.stationPainterState(), {Stations, Spaces}},
        {machine.spacePainterState(), {Spaces, Fixtures, Stations}},
        {machine.moveFixturesState(), {Spaces}},
        {machine.editFixtureOrderState(), {Fixtures}},
    };
}

// The fixture instances whose fixture the tracker places in the scene's space
// or its dependent sub-spaces; none for a scene that is not there.
Pellin::Bitvector instancesOfScene(int sceneId)
{
    Pellin::Bitvector instances(4000);
    // A negative id, such as the initial -1, becomes the invalid id here, so the lookup fails and
    // the empty set is returned. As a scope, an empty set hides every fixture, whereas no scope at
    // all limits nothing.
    const Archive::ConstObjectPtr<Scene> scene(sceneId >= 0 ? Archive::ObjectId(sceneId) : Archive::INVALID_OBJECT, 0);
    if (!scene)
        return instances;
    const Pellin::Bitvector fixtures =
        UsageTracker::getFixturesInSpace(scene->getLocation().spaceId, UsageTracker::SubSpaceMode::DependentDescendants);
    UsageTracker::addInstancesOfFixtures(fixtures, instances);
    return instances;
}

} // namespace

PlanItemVisibility::PlanItemVisibility(PlanItemVisibilityMasks& masks, PlanCanvas& plan, QObject* parent)
    : QObject(parent)
    , m_masks(masks)
    , m_plan(plan)
{
}

PlanItemVisibility::~PlanItemVisibility() = default;

void PlanItemVisibility::connectModeOverrides(const VeskoStateMachine& machine)
{
    for (const ModeOverride& entry : modeOverrides(machine)) {
        QState* state = entry.state;
        if (!state)
            continue;
        // The table is a temporary that ends with the loop, so each lambda captures its own copy
        // of the list.
        const std::vector<std::uint32_t> arrays = entry.arrays;
        connect(state, &QState::entered, this, [this, arrays] { push(arrays); });
        connect(state, &QState::exited, this, [this, arrays] { pop(arrays); });
    }
    if (PellinState* editor = machine.sceneEditorState()) {
        connect(editor, &QState::entered, this, &PlanItemVisibility::enterSceneEditor);
        connect(editor, &QState::exited, this, &PlanItemVisibility::leaveSceneEditor);
    }
}

void PlanItemVisibility::connectSceneEditor(const SceneEditor& editor)
{
    // The signal reports only later changes, so the scene already being edited is read here.
    m_sceneId = editor.currentSceneId();
    connect(&editor, &SceneEditor::currentSceneChanged, this, &PlanItemVisibility::setScene);
}

void PlanItemVisibility::push(const std::vector<std::uint32_t>& arrays)
{
    // All kinds are pushed before the single apply, so the plan is updated from the complete set
    // of overrides.
    for (const std::uint32_t array : arrays)
        m_masks.pushOverride(array, PlanItemVisibilityMasks::Override::ShowAll);
    apply();
}

void PlanItemVisibility::pop(const std::vector<std::uint32_t>& arrays)
{
    for (const std::uint32_t array : arrays)
        m_masks.popOverride(array);
    apply();
}

// Fixtures that are shown but scoped do not count as shown here. The test must run before the
// push, since the push changes what it reads.
void PlanItemVisibility::enterSceneEditor()
{
    // With fixtures shown they all stay shown; hidden, the edited scene's show.
    m_masks.pushOverride(Fixtures, m_masks.isShown(Fixtures) && !m_masks.isScoped(Fixtures)
                                       ? PlanItemVisibilityMasks::Override::ShowAll
                                       : PlanItemVisibilityMasks::Override::SceneEditorScope);
    apply();
}

void PlanItemVisibility::leaveSceneEditor()
{
    pop({Fixtures});
}

void PlanItemVisibility::setScene(int sceneId)
{
    // Kept even when no scope is in force, because a later entry into the scene editor builds its
    // scope from it.
    m_sceneId = sceneId;
    if (m_masks.isScoped(Fixtures))
        apply();
}

void PlanItemVisibility::apply()
{
    for (const std::uint32_t array : PlanItemVisibilityMasks::Kinds) {
        PlanItemMask* mask = m_plan.mask(array);
        if (!mask)
            continue;
        // The scope goes in before the kind is shown: fixtures going from hidden to scoped are
        // then never all visible in between, as each setter updates the bound stores at once.
        if (m_masks.isScoped(array))
            mask->setScope(instancesOfScene(m_sceneId));
        else
            mask->setScope(std::nullopt);
        mask->setKindShown(m_masks.isShown(array));
    }
    // Emitted on every apply, even when no mask changed, so listeners must tolerate repeats.
    emit visibilityChanged();
}

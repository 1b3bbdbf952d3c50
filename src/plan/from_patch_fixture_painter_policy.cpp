/*
 * Turns a fixture dragged from the patch into one of three plan edits, chosen by what lies under
 * the pointer. mapToPlan sets the target space, updateDropKind derives m_dropKind from the hovered
 * instance or that space, retranslate words the title and tip for the kind, and commit pushes the
 * matching command. The space the fixture already stands in is read once, in the constructor, and
 * from then on limits the target space and the instances accepted. Starting and ending the mode
 * are posted as events to the state machine.
 */
#include "plan/from_patch_fixture_painter_policy.h"

#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/move_patch_to_fixture_command.h"
#include "commands/reassign_fixture_instance_command.h"
#include "commands/unpatch_question.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_settings.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

namespace {

QString trPatch(const char* text)
{
    return QCoreApplication::translate("FromPatchFixturePainterPolicy", text);
}

} // namespace

FromPatchFixturePainterPolicy::FromPatchFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan,
                                                             VeskoStateText* texts, std::uint32_t fixtureId,
                                                             Source source)
    : FixturePainterPolicy(services, plan, texts)
    , m_fixtureIds{fixtureId}
    , m_source(source)
{
    // The tracker's 0xFFFFFFFF becomes -1, the value the other methods test for a fixture that is
    // not yet tied to a space.
    const std::uint32_t space = UsageTracker::getSpaceOfFixture(fixtureId);
    m_cloneSpace = space == 0xFFFFFFFFu ? -1 : int(space);
    // Comes last because the texts read m_fixtureIds and m_cloneSpace. Called from a constructor,
    // it runs this class's version even if a subclass overrides it.
    retranslate();
}

void FromPatchFixturePainterPolicy::updateDropKind()
{
    int kind = None;
    // An instance under the pointer takes precedence over the space. Over an instance of the
    // dragged fixture itself the kind stays None, even when a target space is set.
    if (hoveredInstance() != -1) {
        const int hovered = fixtureOfInstance(hoveredInstance());
        if (hovered != -1 && std::uint32_t(hovered) != fixture()) {
            const bool sameModel = modelOfFixture(fixture()) == modelOfFixture(std::uint32_t(hovered));
            const bool placed = UsageTracker::getInstanceCountOfFixture(fixture()) > 0;
            // Moving the patch needs both the same model and a dragged fixture without instances;
            // with one instance already on the plan, the same model still gives Reassign.
            kind = !sameModel || placed ? Reassign : MovePatch;
        }
    } else if (targetSpace() != -1) {
        kind = AddInstance;
    }
    // Stored before the texts are rebuilt, since retranslate chooses its wording by m_dropKind.
    m_dropKind = kind;
    retranslate();
}

QString FromPatchFixturePainterPolicy::refusedDropText() const
{
    return trPatch("Nothing was placed: the drop was outside every space. Drop the fixture on a space to place it.");
}

QString FromPatchFixturePainterPolicy::placedAgainText(std::uint32_t fixtureId)
{
    // Counted at the time of the call, so commit asks for the text only after its push succeeded.
    // translate fills %n from the count, and arg then fills %1 with the name.
    const int places = int(UsageTracker::getInstancesOfFixture(fixtureId).size());
    return QCoreApplication::translate("FromPatchFixturePainterPolicy",
                                       "%1 stands at %n place(s) on the plan now, all one fixture. For a new "
                                       "fixture, drag a type from the library.",
                                       nullptr, places)
        .arg(Commands::namedFixturesText({fixtureId}));
}

void FromPatchFixturePainterPolicy::commit(const QPointF& planPoint)
{
    const FixturePainterServices* services = this->services();
    if (!services)
        return;
    const CommandServices commandServices = services->commands;
    switch (m_dropKind) {
    case AddInstance: {
        TarnelOperations::FixtureInstanceSettings settings;
        // An id of 0xFFFFFFFF gives a null model, and the settings then keep the values they were
        // constructed with.
        const std::uint32_t modelId = modelOfFixture(fixture());
        const auto model = modelId == 0xFFFFFFFFu ? Archive::ConstObjectPtr<FixtureModel>()
                                                  : Archive::findObject<FixtureModel>(Archive::ObjectId(modelId));
        if (model)
            TarnelOperations::applyModelInstanceDefaults(settings, *model);
        // Set after the model's defaults, so the drop's space and the zero angle win over whatever
        // those wrote.
        settings.spaceId = std::uint32_t(targetSpace());
        settings.angle = 0;
        auto command = std::make_unique<CreateFixtureInstanceCommand>(
            commandServices, fixture(), settings, std::vector<QPoint>{localPosition(planPoint, targetSpace())},
            &commandServices.messages());
        // One fixture may stand at several places, each showing and playing
        // it; a drop of a placed fixture adds a place rather than a fixture,
        // and says so, or repeated drops would seem to place new fixtures.
        if (push(command) && m_cloneSpace != -1)
            setPlacedText(placedAgainText(fixture()));
        break;
    }
    case Reassign: {
        auto command = std::make_unique<ReassignFixtureInstanceCommand>(commandServices,
                                                                        std::uint32_t(hoveredInstance()), fixture());
        // The hovered fixture changes only once the command was taken; after a refused push it
        // stays as it was.
        if (push(command))
            setHoveredFixture(int(fixture()));
        break;
    }
    case MovePatch: {
        // The dragged fixture goes first, the receiving one second. Only the kind was stored by
        // updateDropKind, so the receiver is looked up from the hovered instance here.
        auto command = std::make_unique<MovePatchToFixtureCommand>(
            fixture(), std::uint32_t(fixtureOfInstance(hoveredInstance())), commandServices,
            commandServices.patchCache(), commandServices.messages());
        push(command);
        break;
    }
    default:
        break;
    }
}

void FromPatchFixturePainterPolicy::finish()
{
    if (services())
        services()->modes.postEvent(new DeactivateFixturePainterEvent());
}

void FromPatchFixturePainterPolicy::createPreviewItems()
{
    // One item is enough, as the constructor puts exactly one fixture in the list.
    setPreviewModel(addPreviewItem(), keyOfFixture(fixture()));
}

void FromPatchFixturePainterPolicy::activate()
{
    if (services())
        services()->modes.postEvent(new ActivateFixturePainterEvent());
}

// Rebuilds both texts from the current state, so it has to run after each change of m_dropKind.
void FromPatchFixturePainterPolicy::retranslate()
{
    const QString dragged = TextUtils::fixtureName(fixture());
    const QString cancel = trPatch("Press Escape to cancel.");
    switch (m_dropKind) {
    case MovePatch:
        setTitle(trPatch("Set address of %1.").arg(TextUtils::fixtureName(std::uint32_t(fixtureOfInstance(hoveredInstance())))));
        setTip(cancel);
        break;
    case Reassign:
        setTitle(trPatch("Replace fixture with %1").arg(dragged));
        setTip(cancel);
        break;
    case AddInstance:
        // For a placed fixture mapToPlan sets the target to m_cloneSpace or to -1, so the clone
        // wording can name m_cloneSpace directly.
        setTitle(m_cloneSpace == -1
                     ? trPatch("Add %1 to %2.").arg(dragged, TextUtils::spaceName(std::uint32_t(targetSpace())))
                     : trPatch("Add clone of %1 to %2.").arg(dragged, TextUtils::spaceName(std::uint32_t(m_cloneSpace))));
        setTip(cancel);
        break;
    default: {
        if (m_source == Source::PatchGrid) {
            // Off the plan a patch dragged from the grid is moved: on a
            // channel of the universe shown, or of one held over in the list.
            // Worded short: on the two lines under the plan beside the
            // browser at 1024 x 768 the longer words were cut before the
            // way to cancel.
            setTitle(trPatch("Moving the patch of %1").arg(dragged));
            setTip(trPatch("Drop on a channel to move it. Hold over a listed universe to show it.") + QLatin1Char(' ')
                   + cancel);
            break;
        }
        setTitle(trPatch("Adding %1").arg(dragged));
        const QString drop = m_cloneSpace == -1
            ? trPatch("Drop on the canvas to create a fixture.")
            : trPatch("Drop in %1 to create a clone.").arg(TextUtils::spaceName(std::uint32_t(m_cloneSpace)));
        setTip(drop + QLatin1Char(' ') + cancel);
        break;
    }
    }
}

QPointF FromPatchFixturePainterPolicy::mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    // A hit returns its own point, without snapping, and leaves the target space untouched.
    if (const auto hit = hitInstance(planPoint)) {
        setPreviewVisible(true);
        return *hit;
    }
    const QPointF snapped = snapPoint(planPoint, modifiers);
    setPreviewVisible(inSceneRect(snapped));
    // An unplaced fixture takes whichever space lies under the snapped point, a placed one only
    // its own. With m_cloneSpace 4, a point outside space 4 gives -1, which updateDropKind turns
    // into None when no instance is hovered.
    if (m_cloneSpace == -1)
        setTargetSpace(spaceAt(snapped));
    else
        setTargetSpace(insideSpace(snapped, m_cloneSpace) ? m_cloneSpace : -1);
    return snapped;
}

bool FromPatchFixturePainterPolicy::acceptsInstance(int instanceId) const
{
    if (m_cloneSpace == -1)
        return true;
    // Keeps a placed fixture within its one space: with m_cloneSpace 4, an instance in space 7 is
    // refused.
    return spaceOfInstance(instanceId) == m_cloneSpace;
}

bool FromPatchFixturePainterPolicy::endsOnFixtureChanges(const Archive::ArrayChange<Fixture>& changes) const
{
    // Entries may be null and are skipped; only the removal of the dragged fixture itself ends the
    // drag.
    for (const auto& removed : changes.removed)
        if (removed && std::uint32_t(removed->getObjectId()) == fixture())
            return true;
    return false;
}

void FromPatchFixturePainterPolicy::visibilityChanged(bool visible)
{
    // Once hidden, dropAction returns 0. Becoming visible again restores nothing here; the next
    // updateDropKind sets the kind anew.
    if (!visible && m_dropKind != None) {
        m_dropKind = None;
        retranslate();
    }
}

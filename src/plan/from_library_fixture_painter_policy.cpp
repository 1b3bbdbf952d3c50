/*
 * Places new fixtures of the model m_key, or gives that model to what is under the pointer.
 * mapToPlan finds a hit instance or a target space, updateDropKind chooses between Create,
 * ChangeType and Replace, and commit pushes the matching command. After a change over a fixture,
 * m_done holds a sentence about it; saidDone brings it into the tips, and it stays until
 * updateDropKind arrives at a new kind other than None.
 */
#include "plan/from_library_fixture_painter_policy.h"

#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/change_fixture_type_command.h"
#include "commands/create_fixture_command.h"
#include "commands/reassign_fixture_instance_command.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

namespace {

QString trLibrary(const char* text)
{
    return QCoreApplication::translate("FromLibraryFixturePainterPolicy", text);
}

// A drop that makes a new fixture needs room for one more in the project;
// without it the drop is refused where it landed rather than in a box.
bool projectIsFull()
{
    // Asks for room for one, as Replace and Create each make a single fixture per commit.
    return !TarnelOperations::hasCapacity(Fixture::_getArrayId(), 1);
}

QString fullProjectText()
{
    const auto capacity = Archive::getArrayCapacity(Fixture::_getArrayId());
    return trLibrary("No fixture added: this project already holds %1 fixtures, the most it can. Delete a fixture "
                     "to place another.")
        .arg(capacity);
}

// The same on the plan, in lines that fit beside the pointer.
QString fullProjectNote()
{
    const auto capacity = Archive::getArrayCapacity(Fixture::_getArrayId());
    return trLibrary("No fixture added:\nthe project holds %1 fixtures,\nthe most it can.").arg(capacity);
}

} // namespace

FromLibraryFixturePainterPolicy::FromLibraryFixturePainterPolicy(const FixturePainterServices* services,
                                                                 PlanCanvas* plan, VeskoStateText* texts,
                                                                 const FixtureModelKey& key, bool dragMode)
    : FixturePainterPolicy(services, plan, texts)
    , m_key(key)
    , m_dragMode(dragMode)
{
    // Needs m_key and m_dragMode, which are set by now. The kind is still None, so the first title
    // is the "Adding" one.
    retranslate();
}

void FromLibraryFixturePainterPolicy::updateDropKind()
{
    // None also covers a fixture placed once that already has this model, and an instance whose
    // fixture is not found.
    int kind = None;
    if (hoveredInstance() != -1) {
        const int fixture = fixtureOfInstance(hoveredInstance());
        if (fixture != -1) {
            // The count decides whether the fixture itself may change. Placed once with another
            // model, it changes type. Placed three times, a type change would alter the other two
            // as well, so only this instance gets a new fixture, even if the model is the same.
            const std::uint32_t count = UsageTracker::getInstanceCountOfFixture(std::uint32_t(fixture));
            if (count == 1 && keyOfFixture(std::uint32_t(fixture)) != m_key)
                kind = ChangeType;
            else if (count != 1)
                kind = Replace;
        }
    } else if (targetSpace() != -1) {
        kind = Create;
    }
    // Leaving early also keeps m_done: while the kind stays None over the fixture just changed,
    // its message stands.
    if (kind == m_dropKind)
        return;
    // m_done has to be settled before retranslate, which copies it into the tips.
    m_dropKind = kind;
    // Off the fixture just changed, or onto another: the word of it goes.
    if (kind != None)
        m_done.clear();
    retranslate();
}

void FromLibraryFixturePainterPolicy::commit(const QPointF& planPoint)
{
    const FixturePainterServices* services = this->services();
    if (!services)
        return;
    // ChangeType is not held back by a full project, because it adds no fixture. The check comes
    // before a command is built, so a refused drop leaves nothing to undo.
    if ((m_dropKind == Replace || m_dropKind == Create) && projectIsFull()) {
        refuseAt(planPoint, fullProjectText(), fullProjectNote());
        return;
    }
    switch (m_dropKind) {
    case Replace: {
        const int instance = hoveredInstance();
        // Read before the push: afterwards the instance belongs to the new fixture, and the old
        // label could no longer be found through it.
        const QString was = TextUtils::fixturePlanLabel(std::uint32_t(fixtureOfInstance(instance)));
        auto command =
            std::make_unique<ReassignFixtureInstanceCommand>(services->commands, std::uint32_t(instance), m_key);
        m_done = (TextUtils::takesAn(modelName(m_key))
                      ? trLibrary("%1 gave its place to a new fixture, an %2. Ctrl+Z undoes it.")
                      : trLibrary("%1 gave its place to a new fixture, a %2. Ctrl+Z undoes it."))
                     .arg(was, modelName(m_key));
        // The fixture is looked up again here because the push has given the instance another one.
        // A failed push must clear m_done, or the tips would report a change that did not happen.
        if (push(command))
            saidDone(fixtureOfInstance(instance));
        else
            m_done.clear();
        break;
    }
    case ChangeType: {
        // A type change keeps the fixture's id, so the same number serves for the command, the
        // message and saidDone.
        const int fixture = fixtureOfInstance(hoveredInstance());
        const CommandServices commandServices = services->commands;
        auto command = std::make_unique<ChangeFixtureTypeCommand>(commandServices, std::uint32_t(fixture), m_key,
                                                                  &commandServices.messages());
        m_done = (TextUtils::takesAn(modelName(m_key)) ? trLibrary("%1 is now an %2. Ctrl+Z undoes it.")
                                                       : trLibrary("%1 is now a %2. Ctrl+Z undoes it."))
                     .arg(TextUtils::fixturePlanLabel(std::uint32_t(fixture)), modelName(m_key));
        if (push(command))
            saidDone(fixture);
        else
            m_done.clear();
        break;
    }
    case Create: {
        const int space = targetSpace();
        const CommandServices commandServices = services->commands;
        // The command takes a list of positions; a click or drop gives it just one. If the push
        // fails the target space stays, so the same point can be tried again.
        auto command = std::make_unique<CreateFixtureCommand>(
            m_key, std::uint32_t(space), std::vector<QPoint>{localPosition(planPoint, space)}, commandServices,
            commandServices.messages());
        // The same point takes no second fixture until the pointer moves.
        if (push(command))
            setTargetSpace(-1);
        break;
    }
    default:
        break;
    }
}

void FromLibraryFixturePainterPolicy::saidDone(int fixture)
{
    setHoveredFixture(fixture);
    // The fixture under the cursor is now of the painter's type: nothing
    // more to do there, and the tips say what was done.
    updateDropKind();
    // updateDropKind returns early when the kind has not changed, and then the tips would miss the
    // new m_done. This call brings it in either way.
    retranslate();
}

void FromLibraryFixturePainterPolicy::finish()
{
    if (services())
        services()->modes.postEvent(new DeactivateFixturePainterEvent());
}

void FromLibraryFixturePainterPolicy::createPreviewItems()
{
    // There is a single preview and its offset is not set here, as the pointer's own position is
    // where the fixture goes.
    setPreviewModel(addPreviewItem(), m_key);
}

void FromLibraryFixturePainterPolicy::activate()
{
    if (!services())
        return;
    // Of the selection, only the fixtures are cleared. finish posts the counterpart of the event
    // below.
    services()->selection.clearSelection(VeskoSelectionManager::Fixtures);
    services()->modes.postEvent(new ActivateFixturePainterEvent());
}

// Key tips are set in click mode only, since a drag is not steered by the keys they describe.
void FromLibraryFixturePainterPolicy::retranslate()
{
    const QString name = modelName(m_key);
    // Over a fixture the keys' tip says what Return does there: it said
    // nothing, and Return on the cursor (which starts on the selection)
    // changed a fixture the user meant to add beside.
    switch (m_dropKind) {
    case ChangeType:
        setTitle(trLibrary("Change type of fixture to %1").arg(name));
        setTip(trLibrary("Press Escape to cancel."));
        if (!m_dragMode)
            setKeyTip(trLibrary("Return changes this fixture's type to %1, arrows move the cursor off it, Escape "
                                "finishes.")
                          .arg(name));
        break;
    case Replace:
        setTitle(trLibrary("Replace fixture with a new %1").arg(name));
        setTip(trLibrary("Press Escape to cancel."));
        if (!m_dragMode)
            setKeyTip(trLibrary("Return puts a new %1 in this fixture's place, arrows move the cursor off it, Escape "
                                "finishes.")
                          .arg(name));
        break;
    // Serves both None and Create. updateDropKind empties m_done on the way to Create, so the
    // message normally shows with None.
    default:
        setTitle(trLibrary("Adding %1").arg(name));
        // Short enough for the tip's two lines beside the browser in the
        // smallest window: the keys' own tip says the keys in full once the
        // arrows are used.
        setTip(m_dragMode ? trLibrary("Drop on the canvas or patch to create a fixture. Press Escape to cancel.")
                          : trLibrary("Click on the canvas or patch to create a fixture, drag to create several, or use "
                                      "the arrow keys. Press Escape to finish."));
        // Replaces the tip set just above, while the key tip below puts the message in front of
        // the keys, parted by one space.
        if (!m_done.isEmpty())
            setTip(m_done);
        if (!m_dragMode)
            setKeyTip((m_done.isEmpty() ? QString() : m_done + QLatin1Char(' '))
                      + trLibrary("Arrows move the cursor, Return places a fixture there, Ctrl+Return starts an "
                                  "array, Escape finishes."));
        break;
    }
}

QPointF FromLibraryFixturePainterPolicy::mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    // A hit instance goes before any space. The point returned is the one hitInstance gives, not
    // the pointer's.
    if (const auto hit = hitInstance(planPoint)) {
        setPreviewVisible(true);
        return *hit;
    }
    // Visibility, target space and the returned point all use the snapped position, so a fixture
    // is created in the space that was tested. A pointer just outside a space can still count as
    // inside once snapped.
    const QPointF snapped = snapPoint(planPoint, modifiers);
    setPreviewVisible(inSceneRect(snapped));
    setTargetSpace(spaceAt(snapped));
    return snapped;
}

bool FromLibraryFixturePainterPolicy::endsOnModelChanges(const Archive::ArrayChange<FixtureModel>& changes) const
{
    // Models are compared by key, the only thing this class keeps of its model. Null entries are
    // skipped, and changes other than removals do not end the painter.
    for (const auto& model : changes.removed)
        if (model && model->getSpec().key == m_key)
            return true;
    return false;
}

void FromLibraryFixturePainterPolicy::visibilityChanged(bool visible)
{
    // Going back to None makes dropAction return 0 while the preview is hidden. m_done is left as
    // it is, and nothing is done on showing: the kind returns with the next updateDropKind.
    if (!visible && m_dropKind != None) {
        m_dropKind = None;
        retranslate();
    }
}

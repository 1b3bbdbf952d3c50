/*
 * Runs a painter mode in which each valid click creates another instance of an existing fixture.
 * The constructor resolves the source id to a fixture and a space; mapToPlan then sets the target
 * space for each pointer position, and commit relies on that target. Starting and finishing go
 * through events posted to the state machine.
 */
#include "plan/clone_fixture_painter_policy.h"

#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/create_fixture_instance_command.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_settings.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

CloneFixturePainterPolicy::CloneFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan,
                                                     VeskoStateText* texts, std::uint32_t sourceInstance)
    : FixturePainterPolicy(services, plan, texts)
    , m_sourceInstance(sourceInstance)
{
    // If the instance isn't found, fixture and space both stay at -1, and the texts below show
    // empty names.
    if (const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(sourceInstance))) {
        m_sourceFixture = int(instance->getFixtureId());
        const std::uint32_t space = instance->getLocation().spaceId;
        m_sourceSpace = space == 0xFFFFFFFFu ? -1 : int(space);
    }
    // Comes last because the title and tip are built from the ids found above.
    retranslate();
}

void CloneFixturePainterPolicy::commit(const QPointF& planPoint)
{
    // Looked up again at each click, since the source may have been removed or edited since the
    // mode began; the clone takes its present settings.
    const auto source = Archive::findObject<FixtureInstance>(Archive::ObjectId(m_sourceInstance));
    if (targetSpace() == -1 || !source || !services())
        return;
    TarnelOperations::FixtureInstanceSettings settings(*source);
    settings.spaceId = std::uint32_t(targetSpace());
    const CommandServices commandServices = services()->commands;
    // The list holds one point, so a click makes one instance, placed in the target space's own
    // coordinates.
    auto command = std::make_unique<CreateFixtureInstanceCommand>(
        commandServices, std::uint32_t(m_sourceFixture), settings,
        std::vector<QPoint>{localPosition(planPoint, targetSpace())}, &commandServices.messages());
    push(command);
}

void CloneFixturePainterPolicy::finish()
{
    if (services())
        services()->modes.postEvent(new DeactivateFixturePainterEvent());
}

void CloneFixturePainterPolicy::createPreviewItems()
{
    PlanFixture& item = addPreviewItem();
    if (m_sourceFixture >= 0)
        setPreviewModel(item, keyOfFixture(std::uint32_t(m_sourceFixture)));
    // The geometry comes from the source instance itself, so the preview reflects its settings and
    // not just its model.
    const auto source = Archive::findObject<FixtureInstance>(Archive::ObjectId(m_sourceInstance));
    if (source)
        setPreviewGeometry(item, *source);
}

void CloneFixturePainterPolicy::activate()
{
    if (services())
        services()->modes.postEvent(new ActivateFixturePainterEvent());
}

void CloneFixturePainterPolicy::retranslate()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CloneFixturePainterPolicy", text); };
    setTitle(tr("Cloning %1").arg(m_sourceFixture < 0 ? QString() : TextUtils::fixtureName(std::uint32_t(m_sourceFixture))));
    setTip(tr("Click in %1 to create a clone. Press Escape to finish.")
               .arg(m_sourceSpace < 0 ? QString() : TextUtils::spaceName(std::uint32_t(m_sourceSpace))));
}

QPointF CloneFixturePainterPolicy::mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    // Snapping comes first, so the visibility test, the space test and the returned point all
    // agree. Outside the source's space the target becomes -1, which makes commit return early.
    const QPointF snapped = snapPoint(planPoint, modifiers);
    setPreviewVisible(inSceneRect(snapped));
    setTargetSpace(insideSpace(snapped, m_sourceSpace) ? m_sourceSpace : -1);
    return snapped;
}

bool CloneFixturePainterPolicy::endsOnInstanceChanges(const Archive::ArrayChange<FixtureInstance>& changes) const
{
    // Only the removal of the source ends the mode; null entries are skipped.
    for (const auto& removed : changes.removed)
        if (removed && std::uint32_t(removed->getObjectId()) == m_sourceInstance)
            return true;
    return false;
}

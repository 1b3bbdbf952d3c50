/*
 * Adds fixtures to the default group of their fixture model and records the rebuild work for that
 * group. The constructor finds or creates the group, addFixture appends keys, and the destructor
 * adds the operations once for all of them, so the operations map must outlive the edit.
 */
#include "operations/default_group_edit.h"

#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/group_operations.h"

#include <exception>

namespace TarnelOperations {

FixtureModelKey fixtureModelKeyOf(const Fixture& fixture)
{
    const auto model = Archive::findCommittedObject<FixtureModel>(fixture.getModelId());
    return model ? model->getSpec().key : FixtureModelKey();
}

DefaultGroupEdit::DefaultGroupEdit(const FixtureModelKey& modelKey, TimelineBuilder::Operations& operations)
    : m_operations(operations)
    , m_group(findOrCreateDefaultGroup(modelKey))
    , m_uncaughtExceptions(std::uncaught_exceptions())
{
    if (m_group)
        m_groupId = static_cast<std::int32_t>(m_group->getObjectId());
}

DefaultGroupEdit::DefaultGroupEdit(const Fixture& fixture, TimelineBuilder::Operations& operations)
    : DefaultGroupEdit(fixtureModelKeyOf(fixture), operations)
{
}

DefaultGroupEdit::~DefaultGroupEdit() noexcept(false)
{
    // The count is compared with the one taken at construction, not with zero. An edit begun while
    // one exception is already unwinding still records its work if the count is again 1 at the
    // end, but not if it is 2.
    if (m_groupId != -1 && std::uncaught_exceptions() == m_uncaughtExceptions)
        addGroupOperations(static_cast<std::uint32_t>(m_groupId), m_operations);
}

void DefaultGroupEdit::addFixture(std::uint32_t fixtureId)
{
    if (const auto fixture = Archive::editObject<Fixture>(fixtureId))
        addFixture(*fixture);
}

void DefaultGroupEdit::addFixture(const Fixture& fixture)
{
    if (m_group)
        m_group->insertKey(fixture.getFixOrGroupKey(), -1);
}

FixOrGroupKey addFixtureToDefaultGroup(const Fixture& fixture, TimelineBuilder::Operations& operations)
{
    DefaultGroupEdit edit(fixture, operations);
    // The group's rebuild work is added when the edit goes out of scope on return.
    edit.addFixture(fixture);
    return fixture.getFixOrGroupKey();
}

} // namespace TarnelOperations

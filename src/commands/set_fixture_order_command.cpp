#include "commands/set_fixture_order_command.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "operations/space_operations.h"

SetFixtureOrderCommand::SetFixtureOrderCommand(const CommandServices& services,
                                               const std::map<std::uint32_t, std::int32_t>& orders,
                                               QUndoCommand* parent)
    : ValueSwapCommand(QString(), services, parent)
{
    for (const auto& [fixtureId, order] : orders) {
        if (order < FirstOrder || order > LastOrder)
            continue;
        const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId);
        if (fixture && fixture->getFixtureOrder() != std::uint32_t(order))
            m_orders.emplace(fixtureId, order);
    }
}

void SetFixtureOrderCommand::swap()
{
    Pellin::Bitvector spaces = UsageTracker::Lookup::arrayBits(Space::_getArrayId());
    for (auto& [fixtureId, order] : m_orders) {
        const auto fixture = Archive::editObject<Fixture>(fixtureId);
        if (!fixture)
            continue;
        const auto previous = static_cast<std::int32_t>(fixture->getFixtureOrder());
        fixture->setFixtureOrder(std::uint32_t(order));
        order = previous;
        Pellin::safeBitvectorSet(spaces, UsageTracker::getSpaceOfFixture(fixtureId), false);
    }
    TarnelOperations::collectSpaceTimelineOperations(TarnelOperations::withAncestorSpaces(spaces), collected());
}

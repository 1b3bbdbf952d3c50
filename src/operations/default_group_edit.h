#pragma once

// The default-group edit: every fixture belongs to the automatic group of its
// fixture model ("All " and the model's name), made on demand. The edit finds
// or creates that group, appends fixtures and, when it ends, adds the group's
// rebuild work; it must end inside the caller's edit transaction.

#include "archive/object_base.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_model_key.h"
#include "model/programming/timeline_build_keys.h"

#include <cstdint>
#include <map>

class Fixture;
class Group;

namespace TarnelOperations {

class DefaultGroupEdit
{
public:
    DefaultGroupEdit(const FixtureModelKey& modelKey, TimelineBuilder::Operations& operations);
    // The model key of the fixture's model.
    DefaultGroupEdit(const Fixture& fixture, TimelineBuilder::Operations& operations);
    // Adds the group's rebuild work, unless an exception is already unwinding
    // the caller's step (its transaction is then abandoned anyway).
    ~DefaultGroupEdit() noexcept(false);
    DefaultGroupEdit(const DefaultGroupEdit&) = delete;
    DefaultGroupEdit& operator=(const DefaultGroupEdit&) = delete;

    // Appends the fixture's key (the group does not test for a repeat).
    void addFixture(std::uint32_t fixtureId);
    void addFixture(const Fixture& fixture);

    std::int32_t groupId() const { return m_groupId; }

private:
    TimelineBuilder::Operations& m_operations;
    std::int32_t m_groupId = -1;
    Archive::ObjectPtr<Group> m_group;
    int m_uncaughtExceptions = 0;
};

// One edit for the fixture's model that appends the fixture; its key.
FixOrGroupKey addFixtureToDefaultGroup(const Fixture& fixture, TimelineBuilder::Operations& operations);

// What fixture-creating callers keep beside a default-group edit.
struct DefaultGroupUndoData
{
    std::int32_t groupId = -1;
    std::map<std::uint32_t, std::int32_t> first;
    std::map<std::uint32_t, std::int32_t> second;
};

// The model key of the fixture's model (a new key when the model is absent).
FixtureModelKey fixtureModelKeyOf(const Fixture& fixture);

} // namespace TarnelOperations

#pragma once

// Fixture and fixture-instance creation: per fixture a `Fixture` with one
// element per model element, an instance on the plan, its custom property
// values, its user number, its key in the model's default group and its
// place in the fixture order. Everything runs inside the caller's edit
// transaction; undo keeps the removed objects so that redo brings back the
// same ids.

#include "archive/object_base.h"
#include "model/core/custom_properties.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_settings.h"
#include "pellin_core/id_set.h"

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Fixture;

namespace TarnelOperations {

// Told the id of every fixture a removal takes away; may be empty.
using FixtureRemovalCallback = std::function<void(std::uint32_t)>;

struct CreatedFixture
{
    std::uint32_t fixtureId = 0;
    std::int32_t instanceId = -1;
    // Filled by undo, emptied by redo.
    Archive::PointerBase fixture;
    std::vector<Archive::PointerBase> elements;
    Archive::PointerBase instance;
    CustomProperties::PropertyMap customValues;
};

struct CreatedFixtures
{
    std::vector<CreatedFixture> fixtures;
    std::int32_t defaultGroupId = -1;
    DefaultGroupUndoData defaultGroup;
};

// A fixture-array sized mask with the created fixtures set.
Pellin::Bitvector fixtureMask(const CreatedFixtures& created);

// A new fixture of the model with its elements; recorded as a user of the model.
Archive::ObjectPtr<Fixture> newFixture(std::uint32_t modelId);
std::uint32_t createFixture(const FixtureSettings& settings);
// Releases the current number, claims the new one (0: none); the former number.
std::uint32_t setFixtureUserNumber(Fixture& fixture, std::uint32_t number, bool forward);
std::uint32_t createFixtureInstance(std::uint32_t fixtureId, const QPointF& position,
                                    const FixtureInstanceSettings& settings);

// One fixture per position, each with its instance, the custom values and
// its key in the model's default group, user numbers counting on from the
// settings'. Stops early, keeping what it made, when the numbers run out.
CreatedFixtures createFixtures(const std::vector<QPoint>& positions, FixtureSettings settings,
                               const FixtureInstanceSettings& instanceSettings,
                               const CustomProperties::PropertyMap& customValues,
                               TimelineBuilder::Operations& operations);
void removeCreatedFixtures(CreatedFixtures& created, const FixtureRemovalCallback& removed);
void restoreCreatedFixtures(CreatedFixtures& created);

// One committed object out, the usage tracker told; the kept object (null
// when there was none).
Archive::PointerBase removeFixtureObject(std::uint32_t fixtureId, const FixtureRemovalCallback& removed);
Archive::PointerBase removeFixtureInstanceObject(std::uint32_t instanceId);
void restoreFixtureObject(const Archive::PointerBase& fixture);
void restoreFixtureInstanceObject(const Archive::PointerBase& instance);

// Fixture id to former order index; the fixtures of the mask become unordered.
std::map<std::uint32_t, std::uint32_t> clearFixtureOrder(const Pellin::Bitvector& fixtures);
void restoreFixtureOrder(const std::map<std::uint32_t, std::uint32_t>& order);

// A copy of the fixture (settings, the first free number after the
// source's, default group, custom values); its id, -1 when the source is
// absent or no fixture number is free.
std::int32_t duplicateFixture(std::uint32_t fixtureId, TimelineBuilder::Operations& operations);
// The target joins every group that lists the source key, default groups aside.
void copyGroupMemberships(const Fixture& target, const FixOrGroupKey& sourceKey,
                          TimelineBuilder::Operations& operations);

} // namespace TarnelOperations

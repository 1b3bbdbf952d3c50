/*
 * The model and universe builders each add an object to the archive, report it to the usage
 * tracker and return its id. They come first, because patchFixtures needs those ids. It creates
 * all its fixtures in one call and then adds one patch record for each to a universe.
 */
#pragma once

// The patch benchmarks' project parts, called within an edit: a fixture
// model of one patch point with the given channels (key 91.1.1, "Pixel"), a
// universe at an address, and fixtures of that model created and patched
// back to back across universes in turn.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_creation.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

inline std::uint32_t addModel(std::uint16_t channels)
{
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().key = FixtureModelKey(91, 1, 1);
    model->getSpec().name = QStringLiteral("Pixel");
    FixtureModelElement element;
    element.elementIndex = 0;
    element.patchPoints.push_back(PatchPointData{});
    element.patchPoints.back().patchPoint = 0;
    element.patchPoints.back().channelCount = channels;
    model->addElement(element);
    // Starts invalid; addObject fills in the id that is looked up and returned below.
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
    UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(id));
    return std::uint32_t(id);
}

inline std::uint32_t addUniverse(const Universe::Address& address)
{
    auto universe = std::make_shared<Universe>(0, address);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
    UsageTracker::addUniverse(*universe);
    return std::uint32_t(id);
}

// `count` fixtures of `channels` channels, back to back across the universes in turn.
inline std::vector<std::uint32_t> patchFixtures(std::uint32_t modelId, std::uint32_t count,
                                                const std::vector<std::uint32_t>& universes, std::uint16_t channels = 4)
{
    TimelineBuilder::Operations operations;
    TarnelOperations::FixtureSettings settings;
    // Has to stay the key addModel gives its model, and `modelId` has to be the id of that model.
    settings.modelKey = FixtureModelKey(91, 1, 1);
    settings.modelId = modelId;
    settings.userNumber = 1;
    std::vector<QPoint> positions;
    // Rows of 100, spaced 10 apart: fixture 250 stands at (500, 20).
    for (std::uint32_t i = 0; i < count; ++i)
        positions.emplace_back(int(i % 100) * 10, int(i / 100) * 10);
    const auto created = TarnelOperations::createFixtures(positions, settings,
                                                          TarnelOperations::FixtureInstanceSettings(), {}, operations);
    // The next free channel of each universe, by its index in `universes`. With two universes and
    // 4 channels, fixtures 0, 2 and 4 start at channels 0, 4 and 8 of the first, fixtures 1 and 3
    // at 0 and 4 of the second.
    std::vector<std::uint16_t> next(universes.size(), 0);
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < created.fixtures.size(); ++i) {
        ids.push_back(std::uint32_t(created.fixtures[i].fixtureId));
        // `universes` may be empty only when no fixture was created, since its size is the divisor
        // here.
        const std::size_t u = i % universes.size();
        const auto universe = Archive::editObject<Universe>(Archive::ObjectId(universes[u]));
        PatchRecord record;
        // The record names the fixture's element, not the fixture. The model has a single element,
        // so the first id is the one to patch.
        record.objectId = Archive::findCommittedObject<Fixture>(created.fixtures[i].fixtureId)->getElementIds().at(0);
        record.value = 0;
        record.startChannel = next[u];
        // Taken from the caller and not from the model: a model made with a count other than 4
        // needs that count passed here too.
        record.channelCount = channels;
        universe->addPatchRecord(record);
        next[u] = std::uint16_t(next[u] + channels);
    }
    return ids;
}

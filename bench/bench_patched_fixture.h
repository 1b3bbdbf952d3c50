#pragma once

// A fixture of the benchmarks' projects made inside an edit of the
// database: of the model, numbered, standing on the plan at the place as a
// square of the size (mm), and patched at the universe's channel (from 0)
// with the model's channels; its id.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/space_location.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"

#include <cstdint>
#include <memory>

namespace BenchSupport {

struct FixturePatch
{
    std::uint32_t universe = 0;
    std::uint16_t channel = 0;
    std::uint16_t channels = 1;
};

inline std::uint32_t addPatchedFixture(Archive::DatabaseId db, Archive::ObjectId modelId, std::uint32_t number,
                                       const SpaceLocation& place, std::uint16_t size, const FixturePatch& patch)
{
    auto fixture = std::make_shared<Fixture>();
    fixture->setUserNumber(number);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
    const Archive::ObjectPtr<Fixture> added = Archive::editObject<Fixture>(id, db);
    added->initialiseFromModel(modelId);
    auto instance = std::make_shared<FixtureInstance>();
    instance->setFixtureId(id);
    instance->setLocation(place);
    instance->setWidth(size);
    instance->setHeight(size);
    Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
    Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    PatchRecord record;
    record.objectId = added->getElementIds().at(0);
    record.value = 0;
    record.startChannel = patch.channel;
    record.channelCount = patch.channels;
    Archive::editObject<Universe>(Archive::ObjectId(patch.universe), db)->addPatchRecord(record);
    return std::uint32_t(id);
}

} // namespace BenchSupport

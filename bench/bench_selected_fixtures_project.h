/*
 * Building the struct fills a fresh project database in one edit, commits it, activates usage
 * tracking in a second edit, then starts the mode machine and selects the fixtures through the
 * real selection manager. The constructor's body relies on its members, which exist before it
 * runs: the database has made itself current, so the edits and additions name none. The object ids
 * run from 0 without gaps, and the instances and the selection refer to fixtures by them.
 */
#pragma once

// A full project for the fixture panels' benchmarks: 2,000 named fixtures of
// one model, placed by 4,000 instances in one space, all selected, with
// their usage records active.

#include "bench_project_database.h"
#include "bench_services.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "plan/geometry/geometry_cache.h"

#include <QCoreApplication>

#include <cstdint>
#include <memory>

struct BenchSelectedFixturesProject
{
    static constexpr std::uint32_t FixtureCount = 2000;
    static constexpr std::uint32_t InstanceCount = 4000;

    BenchSelectedFixturesProject()
    {
        Archive::EditContext edit;
        auto space = std::make_shared<Space>();
        space->setOutline({QPointF(0, 0), QPointF(100000, 0), QPointF(100000, 100000), QPointF(0, 100000)});
        Archive::ObjectId spaceId = 0;
        Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(space));
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().name = QStringLiteral("Lamp");
        model->getSpec().modelClass = FixtureModelSpec::ClassLed;
        Archive::ObjectId modelId = 0;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        for (std::uint32_t id = 0; id < FixtureCount; ++id) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(modelId);
            fixture->setUserName(QStringLiteral("Lamp"));
            UserObjectId userId;
            // User numbers and the fixture order start at 1, one above the object id: fixture 0 is
            // number 1, fixture 1999 number 2000.
            userId.userNumber = id + 1;
            userId.userName = QStringLiteral("Lamp");
            fixture->setUserId(userId);
            fixture->setFixtureOrder(id + 1);
            Archive::ObjectId fixtureId = id;
            Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        }
        for (std::uint32_t id = 0; id < InstanceCount; ++id) {
            auto instance = std::make_shared<FixtureInstance>();
            // The ids wrap round, so each fixture gets two instances: 5 and 2005 both place
            // fixture 5.
            instance->setFixtureId(id % FixtureCount);
            SpaceLocation location;
            location.spaceId = 0;
            // Rows of 100, 100 apart: instance 2005 lies at (500, 2000), and the last, 3999, at
            // (9900, 3900), well inside the outline.
            location.position = QPointF(100.0 * (id % 100), 100.0 * (id / 100));
            instance->setLocation(location);
            Archive::ObjectId instanceId = id;
            Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        }
        edit.commit();
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
        services.machine.start();
        QCoreApplication::processEvents();
        // One bit per fixture, the bit's index being the object id.
        Pellin::Bitvector all(FixtureCount);
        all.set();
        services.selection.selectFixtures(all, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    // Declared first, so it is made before the services and the cache and destroyed after them.
    BenchProjectDatabase database;
    BenchServices services;
    GeometryCache geometry;
};

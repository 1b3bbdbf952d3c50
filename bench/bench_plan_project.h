#pragma once

// The plan benchmarks' common project: spaces 0 to 4 (1 to 4 nested in a
// chain, each 5 m smaller than its parent) on a layout of the plan's size,
// a four-cell LED model (1) and a spot model (2), and fixtures 0 to count - 1
// with element i each, the odd ones LEDs. Called within an edit; the
// benchmarks place their own instances.

#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"

#include <QPointF>
#include <QSize>

#include <cstdint>
#include <memory>

inline void addNestedSpacesAndFixtures(double planSize, std::uint32_t fixtures)
{
    // Archive::addObject takes the id by reference.
    auto put = [](Archive::ArrayId array, Archive::ObjectId id, const Archive::PointerBase& object) {
        Archive::addObject(array, id, object);
    };
    auto layout = std::make_shared<Layout>();
    layout->getProperties().size = QSize(int(planSize), int(planSize));
    put(23, 0, Archive::PointerBase(layout));
    for (std::uint32_t id = 0; id < 5; ++id) {
        auto space = std::make_shared<Space>();
        space->setLocation(SpaceLocation{id == 0 ? 0xFFFFFFFFu : id - 1, QPointF(id == 0 ? 0 : 1000, 1000)});
        space->setColour(0xFF000000u | (id * 0x305070u));
        const double size = planSize - id * 5000;
        space->setOutline({QPointF(0, 0), QPointF(size, 0), QPointF(size, size), QPointF(0, size)});
        put(45, id, Archive::PointerBase(space));
    }
    auto led = std::make_shared<FixtureModel>();
    led->getSpec().modelClass = FixtureModelSpec::ClassLed;
    led->getSpec().geometry = {{0, 0}, {65536, 0}, {0, 65536}, {65536, 65536}};
    put(34, 1, Archive::PointerBase(led));
    auto spot = std::make_shared<FixtureModel>();
    spot->getSpec().modelClass = FixtureModelSpec::ClassSpot;
    put(34, 2, Archive::PointerBase(spot));
    for (std::uint32_t id = 0; id < fixtures; ++id) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(id % 2 ? 1 : 2);
        fixture->setElementIds({id});
        put(2, id, Archive::PointerBase(fixture));
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(id, 0);
        put(3, id, Archive::PointerBase(element));
    }
}

// The dense plan of the plan benchmarks, within an edit: the spaces and
// fixtures above, two instances per fixture on a grid 300 mm apart in 64
// columns (every third turned, spread over the five spaces), 100 scenes and
// 20 stations along the bottom.
inline void addDensePlanProject(double planSize, std::uint32_t fixtures, std::uint32_t instances)
{
    auto put = [](Archive::ArrayId array, Archive::ObjectId id, const Archive::PointerBase& object) {
        Archive::addObject(array, id, object);
    };
    addNestedSpacesAndFixtures(planSize, fixtures);
    for (std::uint32_t id = 0; id < instances; ++id) {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id % fixtures);
        // 300 mm apart on a grid of 64 columns: a 20 % view shows hundreds.
        instance->setLocation(SpaceLocation{id % 5, QPointF(1000 + (id % 64) * 300.0, 1000 + (id / 64) * 300.0)});
        instance->setWidth(240);
        instance->setHeight(240);
        instance->setAngle(std::uint16_t(id % 3 == 0 ? 30 : 0));
        put(4, id, Archive::PointerBase(instance));
    }
    for (std::uint32_t id = 0; id < 100; ++id) {
        auto scene = std::make_shared<Scene>();
        scene->setType(std::uint8_t(id % 3));
        scene->setLocation(SpaceLocation{id % 5, QPointF(500 + id * 1900.0, planSize - 10000)});
        put(48, id, Archive::PointerBase(scene));
    }
    for (std::uint32_t id = 0; id < 20; ++id) {
        auto station = std::make_shared<TouchStation>();
        station->setSpaceLocation(SpaceLocation{0, QPointF(500 + id * 9000.0, planSize - 5000)});
        put(50, id, Archive::PointerBase(station));
    }
}

#pragma once

// A project for the placement commands and the fixture sampler refresh:
// spaces of both types in a tree, each with its pixel matrix and fixture
// sampler, fixture models with element grids, fixtures drawn by instances,
// space groups with their own sampler. Objects are written as a saved
// project holds them and the usage records are built by the project's
// activation of the usage tracker. The timeline builder's queue is watched:
// every map an edit hands it is kept in order.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/operations/scene_operations.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/space_operations.h"
#include "programming/timeline_builder.h"

#include <QPolygonF>
#include <QRectF>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace AppTest {

class PlacementProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        commandServices = std::make_unique<CommandServices>(services.selectionManager());
        TimelineBuilder::setQueueObserver([this](const TimelineBuilder::Operations& map) { queued.push_back(map); });
        edit([] {
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
        });
    }
    void TearDown() override { TimelineBuilder::setQueueObserver({}); }

    void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(open->db());
        work();
        context.commit();
    }
    // After the objects are written: the usage records as activation builds them.
    void index()
    {
        edit([] { UsageTracker::activateProject(); });
    }

    // A space in the parent with its matrix and sampler; its outline a
    // rectangle in its own coordinates.
    std::uint32_t space(const QRectF& outline, std::uint32_t parent = 0, QPointF origin = {},
                        SpaceType type = SpaceTypeDependent)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = TarnelOperations::createSpace(origin, QPolygonF(outline), parent);
            Archive::editObject<Space>(id)->setType(type);
        });
        return id;
    }
    std::uint32_t samplerOf(std::uint32_t spaceId) const
    {
        return Archive::findObject<Space>(spaceId)->getFixtureSampler();
    }
    // A model whose elements lie at the given points (whole element units).
    std::uint32_t model(const std::vector<QPoint>& elements)
    {
        auto made = std::make_shared<FixtureModel>();
        made->getSpec().geometry.clear();
        for (const QPoint& point : elements)
            made->getSpec().geometry.push_back({point.x() * 65536, point.y() * 65536});
        return add(made);
    }
    // A fixture of the model with one element id per model element
    // (1000 x fixture number + index).
    std::uint32_t fixture(std::uint32_t modelId)
    {
        auto made = std::make_shared<Fixture>();
        made->setModelId(modelId);
        const std::uint32_t id = add(made);
        const auto spec = Archive::findObject<FixtureModel>(modelId)->getSpec();
        std::vector<std::uint32_t> elements;
        for (std::size_t i = 0; i < spec.geometry.size(); ++i)
            elements.push_back(1000 * (id + 1) + std::uint32_t(i));
        edit([&] { Archive::editObject<Fixture>(id)->setElementIds(elements); });
        return id;
    }
    std::uint32_t instance(std::uint32_t fixtureId, std::uint32_t spaceId, QPointF position, std::uint16_t angle = 0,
                           std::uint16_t width = 10, std::uint16_t height = 10)
    {
        auto made = std::make_shared<FixtureInstance>();
        made->setFixtureId(fixtureId);
        made->setLocation(SpaceLocation{spaceId, position});
        made->setAngle(angle);
        made->setWidth(width);
        made->setHeight(height);
        return add(made);
    }
    // A space group of the space with the members and a sampler (and matrix) of its own.
    std::uint32_t spaceGroup(std::uint32_t spaceId, const std::vector<FixOrGroupKey>& members,
                             std::uint32_t& samplerId)
    {
        samplerId = add(std::make_shared<PixelMatrix>());
        edit([&] {
            Archive::ObjectId sampler = samplerId;
            Archive::addObject(FixtureSampler::_getArrayId(), sampler,
                               Archive::PointerBase(std::make_shared<FixtureSampler>()));
        });
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(std::int32_t(spaceId));
        group->setPixelMatrixId(std::int32_t(samplerId));
        for (const FixOrGroupKey& key : members)
            group->insertKey(key);
        return add(group);
    }
    // The sampler's rectangle and grid as the user sets them.
    void setSampler(std::uint32_t samplerId, QPointF centre, QSizeF size, double angle, std::uint16_t rows,
                    std::uint16_t columns)
    {
        edit([&] {
            auto sampler = Archive::editObject<FixtureSampler>(samplerId);
            sampler->setGeometry(FixtureSamplerGeometry{centre, size, angle});
            sampler->setGrid(FixtureSampler::Grid{rows, columns});
        });
    }

    template <class T>
    std::uint32_t add(std::shared_ptr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object))); });
        return std::uint32_t(id);
    }

    // A dynamic scene of the space, whose timeline plays the space's row; the timeline's id.
    std::uint32_t timelinePlaying(std::uint32_t spaceId)
    {
        std::uint32_t sceneId = 0;
        Archive::EditContext context(open->db());
        TimelineBuilder::Operations operations;
        TimelineEl colour;
        colour.setType(TimelineElColour);
        sceneId = VeskoOperations::createDynamicScene(SpaceLocation{spaceId, QPointF(1, 1)}, colour, operations, 150);
        context.commit();
        return Archive::findObject<Scene>(sceneId)->getContentId();
    }

    QPointF positionOf(std::uint32_t instanceId) const
    {
        return Archive::findObject<FixtureInstance>(instanceId)->getLocation().position;
    }
    int angleOf(std::uint32_t instanceId) const { return Archive::findObject<FixtureInstance>(instanceId)->getAngle(); }
    Pellin::Bitvector instances(const std::vector<std::uint32_t>& ids, std::size_t size = 4000) const
    {
        Pellin::Bitvector bits(size);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    // (fixture, element) to cell of the pixel matrix, as stored.
    std::map<std::pair<std::uint32_t, std::uint32_t>, QPoint> cellsOf(std::uint32_t matrixId) const
    {
        std::map<std::pair<std::uint32_t, std::uint32_t>, QPoint> cells;
        for (const auto& [key, content] : Archive::findObject<PixelMatrix>(matrixId)->getContents())
            cells[{key.fixture, key.element}] = content.position;
        return cells;
    }

    FakeServices services;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<CommandServices> commandServices;
    std::vector<TimelineBuilder::Operations> queued;
};

} // namespace AppTest

// The fixture samplers follow the plan: the cells of a sampler's pixel matrix
// computed from its rectangle and grid, the owner's fixtures (a space with
// its dependent sub-spaces, or the direct members of a space group), written
// only when they change, with the rebuilds of the timelines that play them.

#include "appengine/usage_tracker/record_lookup.h"
#include "application/placement_project.h"
#include "commands/delete_fixtures_command.h"
#include "commands/fixture_sampler_geometry_cache.h"
#include "commands/fixture_samplers.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "model/core/database_pixel_matrix_context.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace FixtureSamplersTestFile {

using Cells = std::map<std::pair<std::uint32_t, std::uint32_t>, QPoint>;

class Samplers : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        single = model({QPoint(0, 0)});
        pair = model({QPoint(0, 0), QPoint(1, 0)});
    }
    // A room of 200 by 200 whose sampler covers it in cells of 10 units.
    std::uint32_t room(std::uint32_t parent = 0, QPointF origin = {}, SpaceType type = SpaceTypeDependent)
    {
        const std::uint32_t id = space(QRectF(0, 0, 200, 200), parent, origin, type);
        setSampler(samplerOf(id), QPointF(100, 100), QSizeF(200, 200), 0, 20, 20);
        return id;
    }
    TimelineBuilder::Operations refresh(std::uint32_t samplerId)
    {
        TimelineBuilder::Operations operations;
        edit([&] { FixtureSamplers::refresh(samplerId, operations); });
        return operations;
    }
    std::uint32_t element(std::uint32_t fixtureId, std::uint32_t index) const { return 1000 * (fixtureId + 1) + index; }

    std::uint32_t single = 0;
    std::uint32_t pair = 0;
};

TEST_F(Samplers, PlanToGridMapsTheTurnedRectangleOntoTheGrid)
{
    struct Case
    {
        FixtureSamplerGeometry rect;
        FixtureSampler::Grid grid;
        QPointF plan;
        QPointF cell;
    };
    const Case cases[] = {
        {{QPointF(50, 50), QSizeF(100, 100), 0}, {10, 10}, QPointF(50, 50), QPointF(5, 5)},
        {{QPointF(50, 50), QSizeF(100, 100), 0}, {10, 10}, QPointF(0, 0), QPointF(0, 0)},
        {{QPointF(50, 50), QSizeF(100, 100), 0}, {10, 10}, QPointF(100, 100), QPointF(10, 10)},
        // Turned by 90 degrees: the grid's x axis runs down the plan.
        {{QPointF(0, 0), QSizeF(20, 10), 90}, {2, 4}, QPointF(0, 5), QPointF(3, 1)},
        {{QPointF(0, 0), QSizeF(20, 10), 90}, {2, 4}, QPointF(0, 0), QPointF(2, 1)},
    };
    for (const Case& c : cases) {
        const QPointF mapped = FixtureSamplers::planToGrid(c.rect, c.grid).map(c.plan);
        EXPECT_NEAR(mapped.x(), c.cell.x(), 1e-9) << c.plan.x() << "," << c.plan.y();
        EXPECT_NEAR(mapped.y(), c.cell.y(), 1e-9) << c.plan.x() << "," << c.plan.y();
    }
}

TEST_F(Samplers, EdgesOfTheRectangleAndInstancesOfOneFixture)
{
    const std::uint32_t hall = space(QRectF(-50, -50, 300, 300));
    setSampler(samplerOf(hall), QPointF(50, 50), QSizeF(100, 100), 0, 10, 10);
    const std::uint32_t left = fixture(single);
    const std::uint32_t right = fixture(single);
    const std::uint32_t top = fixture(single);
    const std::uint32_t bottom = fixture(single);
    const std::uint32_t twice = fixture(single);
    const std::uint32_t twoElementsTwice = fixture(pair);
    const std::uint32_t turned = fixture(pair);
    instance(left, hall, {0, 50});
    instance(right, hall, {100, 50});
    instance(top, hall, {50, 0});
    instance(bottom, hall, {50, 100});
    instance(twice, hall, {20, 35});
    instance(twice, hall, {40, 35});
    instance(twoElementsTwice, hall, {10, 10});
    instance(twoElementsTwice, hall, {70, 70});
    instance(turned, hall, {50, 50}, 90);
    index();
    // What the matrix held before, a whole fixture and a stale cell, does not survive.
    edit([&] {
        const DatabasePixelMatrixContext context;
        auto matrix = Archive::editObject<PixelMatrix>(samplerOf(hall));
        matrix->addFixture(PixmatFixtureInfo(PixelMatrixContentKey{left}, QPoint(3, 3)), context);
        matrix->addFixture(PixmatFixtureInfo(PixelMatrixContentKey{top, element(top, 0)}, QPoint(7, 7)), context);
    });

    refresh(samplerOf(hall));
    const Cells expected{
        {{left, element(left, 0)}, QPoint(0, 5)},
        {{top, element(top, 0)}, QPoint(5, 0)},
        // Sampled at the midpoint of its two drawings.
        {{twice, element(twice, 0)}, QPoint(3, 3)},
        // Two elements a width of 10 apart, turned to run downwards.
        {{turned, element(turned, 0)}, QPoint(5, 4)},
        {{turned, element(turned, 1)}, QPoint(5, 5)},
    };
    EXPECT_EQ(cellsOf(samplerOf(hall)), expected);
    EXPECT_EQ(Archive::findObject<PixelMatrix>(samplerOf(hall))->getSize(), QSize(10, 10));
}

TEST_F(Samplers, DependentSubSpacesFeedTheirAncestorsIndependentOnesDoNot)
{
    const std::uint32_t parent = room();
    const std::uint32_t dependent = space(QRectF(0, 0, 50, 50), parent, QPointF(100, 0));
    const std::uint32_t independent = space(QRectF(0, 0, 50, 50), parent, QPointF(0, 100), SpaceTypeIndependent);
    const std::uint32_t belowIndependent = space(QRectF(0, 0, 20, 20), independent, QPointF(5, 5));
    const std::uint32_t inDependent = fixture(single);
    const std::uint32_t inIndependent = fixture(single);
    const std::uint32_t deeper = fixture(single);
    instance(inDependent, dependent, {5, 5});
    instance(inIndependent, independent, {5, 5});
    instance(deeper, belowIndependent, {5, 5});
    index();

    const FixtureSamplers::CellMap cells = FixtureSamplers::computeCells(samplerOf(parent));
    const FixtureSamplers::CellMap expected{{{inDependent, element(inDependent, 0)}, QPoint(10, 0)}};
    EXPECT_EQ(cells, expected);
    // The independent space samples its own fixtures and its dependent child's.
    const FixtureSamplers::CellMap own = FixtureSamplers::computeCells(samplerOf(independent));
    EXPECT_EQ(own.count({inIndependent, element(inIndependent, 0)}), 1u);
    EXPECT_EQ(own.count({deeper, element(deeper, 0)}), 1u);
}

TEST_F(Samplers, AGroupSamplerTakesOnlyDirectFixtureAndElementMembers)
{
    const std::uint32_t hall = room();
    const std::uint32_t member = fixture(single);
    const std::uint32_t elementMember = fixture(pair);
    const std::uint32_t nested = fixture(single);
    instance(member, hall, {15, 15});
    instance(elementMember, hall, {55, 55});
    instance(nested, hall, {95, 95});
    std::uint32_t innerSampler = 0;
    const std::uint32_t inner = spaceGroup(hall, {FixOrGroupKey::makeFixture(std::uint16_t(nested))}, innerSampler);
    std::uint32_t samplerId = 0;
    spaceGroup(hall,
               {FixOrGroupKey::makeFixture(std::uint16_t(member)),
                FixOrGroupKey::makeElementByIndex(std::uint16_t(elementMember), 0),
                FixOrGroupKey::makeGroup(std::uint16_t(inner))},
               samplerId);
    setSampler(samplerId, QPointF(100, 100), QSizeF(200, 200), 0, 20, 20);
    index();

    const FixtureSamplers::CellMap cells = FixtureSamplers::computeCells(samplerId);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells.at({member, element(member, 0)}), QPoint(1, 1));
    EXPECT_EQ(cells.at({elementMember, element(elementMember, 0)}), QPoint(5, 5));
    EXPECT_EQ(cells.at({elementMember, element(elementMember, 1)}), QPoint(6, 5));
    EXPECT_EQ(cells.count({nested, element(nested, 0)}), 0u);

    // A refresh of the space reaches the samplers of its space groups.
    TimelineBuilder::Operations operations;
    edit([&] { FixtureSamplers::refreshForSpace(hall, operations); });
    EXPECT_EQ(cellsOf(samplerId).size(), 3u);
    EXPECT_EQ(cellsOf(innerSampler).size(), 1u);
}

TEST_F(Samplers, NoOwnerGivesNoCells)
{
    const std::uint32_t hall = room();
    instance(fixture(single), hall, {15, 15});
    const std::uint32_t orphan = add(std::make_shared<PixelMatrix>());
    edit([&] {
        Archive::ObjectId id = orphan;
        Archive::addObject(FixtureSampler::_getArrayId(), id, Archive::PointerBase(std::make_shared<FixtureSampler>()));
    });
    index();
    EXPECT_TRUE(FixtureSamplers::computeCells(FixtureSamplers::NoSampler).empty());
    EXPECT_TRUE(FixtureSamplers::computeCells(orphan).empty());
    EXPECT_FALSE(FixtureSamplers::computeCells(samplerOf(hall)).empty());
    // A space whose sampler is -1 is passed over.
    edit([&] { Archive::editObject<Space>(hall)->setFixtureSampler(FixtureSamplers::NoSampler); });
    TimelineBuilder::Operations operations;
    edit([&] { FixtureSamplers::refreshSpaceSampler(hall, operations); });
    EXPECT_TRUE(operations.empty());
}

TEST_F(Samplers, ARefreshThatChangesNoCellWritesNothingAndCollectsNothing)
{
    const std::uint32_t hall = room();
    const std::uint32_t lamp = fixture(single);
    const std::uint32_t drawn = instance(lamp, hall, {15, 15});
    const std::uint32_t timeline = timelinePlaying(hall);
    index();
    const TimelineBuilder::Operations first = refresh(samplerOf(hall));
    EXPECT_EQ(first.count(timeline), 1u);
    const std::uint32_t sequence = Archive::findObject<PixelMatrix>(samplerOf(hall)).getSequenceNumber();
    EXPECT_TRUE(refresh(samplerOf(hall)).empty());
    EXPECT_EQ(Archive::findObject<PixelMatrix>(samplerOf(hall)).getSequenceNumber(), sequence);

    // A nudge within the cell: the matrix stays, the queued map is empty.
    queued.clear();
    OffsetFixtureInstancePositionCommand within(*commandServices, instances({drawn}), QPointF(2, 0));
    ASSERT_TRUE(within.isValid());
    within.redo();
    EXPECT_EQ(positionOf(drawn), QPointF(17, 15));
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(queued[0].empty());
    EXPECT_EQ(Archive::findObject<PixelMatrix>(samplerOf(hall)).getSequenceNumber(), sequence);

    // Into the next cell: the matrix follows and the space's timeline is
    // queued once the edit has committed (the builder reads committed cells).
    QPoint committedWhenQueued;
    TimelineBuilder::setQueueObserver([&](const TimelineBuilder::Operations& map) {
        queued.push_back(map);
        committedWhenQueued = cellsOf(samplerOf(hall)).at({lamp, element(lamp, 0)});
    });
    OffsetFixtureInstancePositionCommand across(*commandServices, instances({drawn}), QPointF(10, 0));
    across.redo();
    EXPECT_EQ(committedWhenQueued, QPoint(2, 1));
    EXPECT_EQ(cellsOf(samplerOf(hall)).at({lamp, element(lamp, 0)}), QPoint(2, 1));
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1].count(timeline), 1u);
    EXPECT_TRUE(across.operations().empty());
    across.undo();
    EXPECT_EQ(cellsOf(samplerOf(hall)).at({lamp, element(lamp, 0)}), QPoint(1, 1));
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[2].count(timeline), 1u);
}

TEST_F(Samplers, DefaultGeometryIsKeptUntilARefreshForgetsIt)
{
    const std::uint32_t hall = space(QRectF(0, 0, 200, 200));
    instance(fixture(single), hall, {20, 20});
    instance(fixture(single), hall, {60, 20});
    index();
    const std::uint32_t samplerId = samplerOf(hall);
    FixtureSamplers::forgetAllDefaults();
    const SamplerDefaultGeometry fitted = FixtureSamplers::defaultGeometry(samplerId);
    EXPECT_EQ(fitted.owner.objectId, hall);
    EXPECT_EQ(fitted.rect.position, QPointF(40, 20));
    ASSERT_NE(FixtureSamplers::cache().findDefault(samplerId), nullptr);
    EXPECT_EQ(FixtureSamplers::rect(samplerId).position, QPointF(40, 20));
    refresh(samplerId);
    // The refresh built the default again from the project as it stood.
    EXPECT_EQ(FixtureSamplers::gridSize(samplerId), fitted.grid);
    FixtureSamplers::forgetDefault(samplerId);
    EXPECT_EQ(FixtureSamplers::cache().findDefault(samplerId), nullptr);
}

// A refresh reads each fixture, its layout and each space's fixtures once
// for all the samplers it recomputes; what it read must not outlive it. Each
// step edits one input between two refreshes of the same spaces, and the
// defaults and cells follow, equal to those built afresh outside a refresh.
TEST_F(Samplers, WhatARefreshReadsIsReadAgainByTheNextOne)
{
    const std::uint32_t hall = space(QRectF(0, 0, 200, 200));
    const std::uint32_t nook = space(QRectF(0, 0, 80, 80), hall, QPointF(100, 0));
    const std::uint32_t bare = space(QRectF(0, 0, 60, 40), hall, QPointF(0, 100));
    const std::uint32_t still = fixture(single);
    instance(still, nook, {0, 0});
    const std::uint32_t moved = instance(fixture(pair), nook, {40, 0});
    index();
    std::vector<std::uint32_t> spaces{nook, bare};
    const auto refreshSpaces = [&] {
        TimelineBuilder::Operations operations;
        Pellin::Bitvector set = UsageTracker::Lookup::arrayBits(45);
        for (std::uint32_t id : spaces)
            set.set(id);
        edit([&] { FixtureSamplers::refreshForSpaces(set, operations); });
    };
    // The default the refresh kept, and the matrix it wrote, against a default
    // built afresh and the cells computed from it.
    const auto fitted = [&](std::uint32_t spaceId) {
        const std::uint32_t samplerId = samplerOf(spaceId);
        const SamplerDefaultGeometry* kept = FixtureSamplers::cache().findDefault(samplerId);
        EXPECT_NE(kept, nullptr);
        const SamplerDefaultGeometry byRefresh = kept ? *kept : SamplerDefaultGeometry();
        FixtureSamplers::forgetDefault(samplerId);
        const SamplerDefaultGeometry afresh = FixtureSamplers::defaultGeometry(samplerId);
        EXPECT_EQ(byRefresh.rect.position, afresh.rect.position) << spaceId;
        EXPECT_EQ(byRefresh.rect.size, afresh.rect.size) << spaceId;
        EXPECT_EQ(byRefresh.grid, afresh.grid) << spaceId;
        Cells computed;
        for (const auto& [key, cell] : FixtureSamplers::computeCells(samplerId))
            computed[{key.fixture, key.element}] = cell;
        EXPECT_EQ(cellsOf(samplerId), computed) << spaceId;
        return afresh;
    };

    refreshSpaces();
    const QPointF hallCentre = fitted(hall).rect.position;
    const QPointF nookCentre = fitted(nook).rect.position;
    fitted(bare);
    EXPECT_EQ(cellsOf(samplerOf(hall)).size(), 3u);

    // A fixture moved: the hall sees it through the nook below it.
    edit([&] {
        auto instance = Archive::editObject<FixtureInstance>(moved);
        instance->setLocation(SpaceLocation{nook, QPointF(60, 0)});
    });
    refreshSpaces();
    EXPECT_EQ(fitted(nook).rect.position, nookCentre + QPointF(10, 0));
    EXPECT_EQ(fitted(hall).rect.position, hallCentre + QPointF(10, 0));

    // A space moved and resized in its parent: the hall sees the nook's
    // fixtures at the nook's new origin.
    edit([&] {
        auto space = Archive::editObject<Space>(nook);
        space->setLocation(SpaceLocation{hall, QPointF(120, 0)});
        space->setOutline({{0, 0}, {90, 0}, {90, 30}, {0, 30}});
    });
    refreshSpaces();
    EXPECT_EQ(fitted(nook).rect.position, nookCentre + QPointF(10, 0));
    EXPECT_EQ(fitted(hall).rect.position, hallCentre + QPointF(30, 0));
    fitted(bare);

    // The sampler's own geometry set: its rectangle and grid count, not the default.
    setSampler(samplerOf(hall), QPointF(150, 10), QSizeF(100, 20), 0, 2, 10);
    refreshSpaces();
    EXPECT_EQ(FixtureSamplers::rect(samplerOf(hall)).position, QPointF(150, 10));
    Cells computed;
    for (const auto& [key, cell] : FixtureSamplers::computeCells(samplerOf(hall)))
        computed[{key.fixture, key.element}] = cell;
    EXPECT_EQ(cellsOf(samplerOf(hall)), computed);
    // The nook's origin (120, 0) is two cells from the rectangle's left edge.
    EXPECT_EQ(cellsOf(samplerOf(hall)).at({still, element(still, 0)}), QPoint(2, 0));
}

// The default rectangle fits the space's fixtures as the edit sees them: a
// fixture the edit draws counts in that same edit, and the undo of its
// deletion gives the room's matrix the fixture again.
TEST_F(Samplers, AFixtureDrawnInTheEditIsInTheRoomsMatrixAndComesBackWithTheUndoOfItsDeletion)
{
    const std::uint32_t hall = space(QRectF(0, 0, 200, 200));
    const std::uint32_t left = fixture(single);
    instance(left, hall, {20, 20});
    index();
    refresh(samplerOf(hall));
    ASSERT_EQ(cellsOf(samplerOf(hall)).size(), 1u);

    // A second lamp drawn and the room refreshed in one edit.
    std::uint32_t right = 0;
    TimelineBuilder::Operations operations;
    edit([&] {
        auto made = std::make_shared<Fixture>();
        made->setModelId(single);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(made));
        right = std::uint32_t(id);
        Archive::editObject<Fixture>(id)->setElementIds({element(right, 0)});
        auto drawn = std::make_shared<FixtureInstance>();
        drawn->setFixtureId(id);
        drawn->setLocation(SpaceLocation{hall, QPointF(120, 20)});
        drawn->setWidth(10);
        drawn->setHeight(10);
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(drawn));
        UsageTracker::addFixtureInstance(*Archive::findCommittedObject<FixtureInstance>(instanceId));
        FixtureSamplers::refreshForSpace(hall, operations);
    });
    const Cells both = cellsOf(samplerOf(hall));
    EXPECT_EQ(both.count({right, element(right, 0)}), 1u);
    EXPECT_EQ(both.count({left, element(left, 0)}), 1u);

    DeleteFixturesCommand deletion(*commandServices, instances({right}, 2000));
    ASSERT_TRUE(deletion.isValid());
    deletion.redo();
    EXPECT_EQ(cellsOf(samplerOf(hall)).count({right, element(right, 0)}), 0u);
    deletion.undo();
    EXPECT_EQ(cellsOf(samplerOf(hall)), both);
}

} // namespace FixtureSamplersTestFile

/*
 * Takes fixtures out of pixel matrices, scenes and space groups, puts them back, and compares the
 * project with a snapshot taken before. What to remove is passed as bit masks over fixture or
 * element ids, and each removal leaves a record that the matching restore call consumes in a later
 * edit. Timelines that show a changed matrix are reported through a map of operations keyed by
 * timeline id. One test stands apart and checks how instance positions are turned into matrix
 * cells.
 */
#include "operations/fixture_cleaner.h"
#include "operations/pixel_matrix_cells.h"
#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include "model/core/pixel_matrix.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/static_scene.h"

namespace FixtureCleanupTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class FixtureCleanup : public ProjectTest
{
protected:
    // A fixture with the given element ids.
    static Archive::ObjectId addFixture(std::vector<std::uint32_t> elements)
    {
        // Only the ids are stored and no element objects are added for them, so the tests can name
        // elements by plain numbers such as 41 or 52.
        auto fixture = std::make_shared<Fixture>();
        fixture->setElementIds(std::move(elements));
        return add(fixture);
    }

    static Pellin::Bitvector bits(Archive::ArrayId array, std::initializer_list<std::uint32_t> ids)
    {
        // The mask is as long as the array's capacity, so each id the array can hold has a bit.
        // Array 2 is used for fixtures, 3 for fixture elements and 4 for fixture instances.
        Pellin::Bitvector set(Archive::getArrayCapacity(array));
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    static std::uint32_t addMatrixTimeline(std::uint32_t matrixId)
    {
        std::uint32_t timelineId = 0;
        edit([&] {
            timelineId = add(makeTimeline());
            // Operations from the set-up go into a throwaway object, so the maps the tests inspect
            // hold only what the code under test reports.
            TimelineOperations ignored;
            addTimelineElement(*Archive::editObject<Timeline>(timelineId),
                               makeElement(TimelineElScene, {objectRowKey(FixOrGroupKey::PixelMatrix, matrixId)}), 0,
                               1000, 0, 0, 0xFFFFFFFFu, -1, QString(), ignored);
        });
        return timelineId;
    }
};

TEST_F(FixtureCleanup, ASingleElementCellLeavesOnlyByItsElementAndComesBack)
{
    Archive::ObjectId fixture = 0;
    Archive::ObjectId matrix = 0;
    edit([&] {
        fixture = addFixture({40, 41});
        auto pixelMatrix = std::make_shared<PixelMatrix>();
        // The cell stands for element 41 alone, not for the whole fixture, which also has element
        // 40. That difference decides which mask can remove it.
        pixelMatrix->addFixture(PixmatFixtureInfo({static_cast<std::uint32_t>(fixture), 41}, QPoint(2, 2)),
                                DatabasePixelMatrixContext());
        matrix = add(pixelMatrix);
    });
    // This timeline has a row for the matrix, so a change to the matrix's cells must be reported
    // for it.
    const std::uint32_t timelineId = addMatrixTimeline(matrix);
    const auto objectsBefore = savedObjects();

    TimelineBuilder::Operations operations;
    RemovedCells removed;
    edit([&] {
        // Only the fixture's bit is set and the element mask is empty. A cell made for a single
        // element does not match its fixture's id, so nothing is removed.
        removed = removeFixtureCells(*committed<PixelMatrix>(matrix), bits(2, {static_cast<std::uint32_t>(fixture)}),
                                     bits(3, {}), operations);
        // Nothing taken: the matrix is not even opened for editing.
        EXPECT_EQ(Archive::getFromContext(8, matrix).object(), Archive::get(8, matrix).object());
    });
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(operations.empty());

    edit([&] {
        // Now the element mask names 41, which matches the cell. The record gets one entry, the
        // matrix becomes empty and the timeline is listed in the operations.
        removed = removeFixtureCells(*committed<PixelMatrix>(matrix), bits(2, {}), bits(3, {41}), operations);
    });
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_TRUE(committed<PixelMatrix>(matrix)->getContents().empty());
    EXPECT_TRUE(operations.count(timelineId));

    // A separate map, since the first one already contains the timeline and could not show that
    // the restore reports it too.
    TimelineBuilder::Operations restoring;
    edit([&] { restoreFixtureCells(matrix, removed, restoring); });
    EXPECT_TRUE(restoring.count(timelineId));
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());
}

TEST_F(FixtureCleanup, LayoutRoundsHalvesAwayFromZeroAndStartsAtZero)
{
    Archive::ObjectId right = 0, left = 0, matrix = 0;
    Archive::ObjectId rightInstance = 0, leftInstance = 0;
    edit([&] {
        right = addFixture({10});
        left = addFixture({11});
        auto place = [](Archive::ObjectId fixture, QPointF position) {
            auto instance = std::make_shared<FixtureInstance>();
            instance->setFixtureId(fixture);
            instance->setWidth(10);
            instance->setHeight(12);
            SpaceLocation location;
            location.position = position;
            instance->setLocation(location);
            return add(instance);
        };
        // Positions are divided by 10 on both axes. For x, 25 gives 2.5 and -25 gives -2.5. For y,
        // dividing by the height of 12 would turn -25 into about -2.08, which rounds to -2 and
        // would make the matrix 3 cells high instead of 4.
        rightInstance = place(right, QPointF(25, 0));
        leftInstance = place(left, QPointF(-25, -25));
        matrix = add(std::make_shared<PixelMatrix>());
    });
    // The instances were committed by the previous edit, and the mask selects them by instance id,
    // while the resulting cells are keyed by fixture id.
    edit([&] {
        layoutPixelMatrix(*Archive::editObject<PixelMatrix>(matrix),
                          bits(4, {static_cast<std::uint32_t>(rightInstance), static_cast<std::uint32_t>(leftInstance)}),
                          {});
    });
    const auto laidOut = committed<PixelMatrix>(matrix);
    const auto& contents = laidOut->getContents();
    ASSERT_EQ(contents.size(), 2u);
    // 2.5 became 3 and -2.5 became -3; then everything moved by (3, 3).
    EXPECT_EQ(contents.at({static_cast<std::uint32_t>(right), PixelMatrixContentKey::WholeFixture}).position,
              QPoint(6, 3));
    EXPECT_EQ(contents.at({static_cast<std::uint32_t>(left), PixelMatrixContentKey::WholeFixture}).position,
              QPoint(0, 0));
    // The size is the largest cell index plus one on each axis: 6 + 1 by 3 + 1.
    EXPECT_EQ(laidOut->getSize(), QSize(7, 4));
}

TEST_F(FixtureCleanup, UndoAfterRedoGivesEveryTouchedSceneMatrixAndSpaceGroupItsFormerContent)
{
    Archive::ObjectId fixture = 0, kept = 0, matrix = 0, scene = 0, dali = 0, spaceGroup = 0, userGroup = 0;
    edit([&] {
        fixture = addFixture({50, 51});
        kept = addFixture({52});
        auto pixelMatrix = std::make_shared<PixelMatrix>();
        pixelMatrix->addFixture(PixmatFixtureInfo({static_cast<std::uint32_t>(fixture)}, QPoint(0, 0)),
                                DatabasePixelMatrixContext());
        pixelMatrix->addFixture(PixmatFixtureInfo({static_cast<std::uint32_t>(kept)}, QPoint(3, 0)),
                                DatabasePixelMatrixContext());
        matrix = add(pixelMatrix);
        auto staticScene = std::make_shared<StaticScene>();
        // The look holds element 50 of the fixture to be removed and element 52 of the one that
        // stays, and element 51 is added as a DALI element. The mask will name only the fixture,
        // so the cleaner has to find 50 and 51 through the fixture's element ids.
        for (const std::uint16_t element : {50, 52}) {
            Lkel value;
            value.setElementId(element);
            staticScene->getLook().addElement(value);
        }
        staticScene->getLook().setDaliElement(51, DaliEl());
        scene = add(staticScene);
        auto daliScene = std::make_shared<DaliScene>();
        daliScene->setLevels({{static_cast<std::uint32_t>(fixture), 100}, {static_cast<std::uint32_t>(kept), 200}});
        dali = add(daliScene);
        // The fixture stands between two other members, so the restore must put it back at its
        // former place and not just append it.
        auto space = makeGroup({fixtureKey(kept), fixtureKey(fixture), groupKey(9)});
        space->setSpaceGroup(0);
        spaceGroup = add(space);
        userGroup = add(makeGroup({fixtureKey(fixture)}, 80));
    });
    const auto objectsBefore = savedObjects();

    FixtureCleaner cleaner;
    TimelineBuilder::Operations operations;
    const Pellin::Bitvector fixtures = bits(2, {static_cast<std::uint32_t>(fixture)});
    // One cleaner records both removals, so a single object can later restore the scenes and the
    // space groups.
    edit([&] {
        cleaner.removeFromScenes(fixtures, operations);
        cleaner.removeFromSpaceGroups(fixtures, operations);
    });
    EXPECT_EQ(committed<PixelMatrix>(matrix)->getContents().size(), 1u);
    const Look& look = committed<StaticScene>(scene)->getLook();
    ASSERT_EQ(look.elements.size(), 1u);
    EXPECT_EQ(look.elements[0].getElementId(), 52);
    EXPECT_TRUE(look.daliElements.empty());
    EXPECT_EQ(committed<DaliScene>(dali)->getLevels().size(), 1u);
    EXPECT_EQ(committed<Group>(spaceGroup)->getMembers(), (std::vector<FixOrGroupKey>{fixtureKey(kept), groupKey(9)}));
    // Only space groups are cleaned here.
    EXPECT_TRUE(committed<Group>(userGroup)->contains(fixtureKey(fixture)));

    edit([&] {
        cleaner.restoreScenes(operations);
        cleaner.restoreSpaceGroups(operations);
        // Clearing comes last, because the two restore calls read the records that it drops.
        cleaner.clear();
    });
    EXPECT_TRUE(cleaner.isEmpty());
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());

    // An empty mask changes and records nothing.
    FixtureCleaner idle;
    edit([&] {
        idle.removeFromScenes(bits(2, {}), operations);
        idle.removeFromSpaceGroups(bits(2, {}), operations);
    });
    EXPECT_TRUE(idle.isEmpty());
}

} // namespace FixtureCleanupTestFile

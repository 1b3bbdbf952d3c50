// Fixture instances moved, nudged, sized, turned, spaced evenly and mirrored
// on the plan: each command records only what really changes, stops at the
// outline of the instance's space, exchanges values so that undo restores
// them, and merges repeated gestures of one selection into one step.

#include "application/placement_project.h"
#include "commands/distribute_fixture_instance_positions_command.h"
#include "commands/offset_fixture_instance_angle_command.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "commands/reflect_fixture_instances_command.h"
#include "commands/set_fixture_instance_angle_command.h"
#include "commands/set_fixture_instance_position_command.h"
#include "commands/set_fixture_instance_size_command.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace FixturePlacementCommandsTestFile {

// Builds placement commands on a one-hall project and compares the stored positions, angles and
// sizes before redo, after redo and after undo. The setup makes one lamp and a 200 by 200 hall;
// the tests place instances there by row or instance, refresh the index, and only then construct a
// command. A command works out what it will change when it is constructed, so isValid and the
// recorded maps are checked before redo has touched the project. Where merging is the subject, the
// commands go through a QUndoStack instead of being run by hand.
class Placement : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        lamp = fixture(model({QPoint(0, 0)}));
        hall = space(QRectF(0, 0, 200, 200));
    }
    // Ids come back in the order of the given x values, so ids[i] stands at xs[i], and duplicates
    // make separate instances. The index is refreshed once, after the last instance; a test that
    // adds more instances afterwards has to call index() again.
    std::vector<std::uint32_t> row(const std::vector<double>& xs, double y = 50)
    {
        std::vector<std::uint32_t> ids;
        for (double x : xs)
            ids.push_back(instance(lamp, hall, {x, y}));
        index();
        return ids;
    }
    // Reads the present positions from the project in the order of the ids, so one call after redo
    // and one after undo compare directly with the starting list.
    std::vector<double> xs(const std::vector<std::uint32_t>& ids) const
    {
        std::vector<double> values;
        for (std::uint32_t id : ids)
            values.push_back(positionOf(id).x());
        return values;
    }
    Pellin::Bitvector all(const std::vector<std::uint32_t>& ids) const { return instances(ids); }

    std::uint32_t lamp = 0;
    std::uint32_t hall = 0;
};

TEST_F(Placement, SetPositionRecordsOnlyWhatMovesTruncatedAndStoppedAtTheOutline)
{
    const auto ids = row({50, 50, 190.5, 60});
    // No space 29 is made here, so there is no outline to stop at, and the move from 10 to 22.9
    // keeps its full 12.9.
    const std::uint32_t lost = instance(lamp, 29, {10, 10});
    index();
    // When recorded is false the loop goes on before redo, so expectedX is then not read.
    struct Case
    {
        std::uint32_t instance;
        double x;
        bool recorded;
        double expectedX;
    };
    const Case cases[] = {
        {ids[0], 100.5, true, 100},  // a move of 50.5 truncates to 50
        {ids[1], 50, false, 50},     // where it already is
        {ids[1], 50.4, false, 50},   // 0.4 truncates to nothing
        {ids[2], 300, true, 199.5},  // stops short of the outline at 200
        {lost, 22.9, true, 22.9},    // its space is gone: the whole, untruncated move
    };
    for (const Case& c : cases) {
        // Each coordinate is followed by a flag that says whether it applies: the 0 given for y is
        // ignored and y stays at its old value.
        SetFixtureInstancePositionCommand set(*commandServices, c.instance, c.x, true, 0, false);
        EXPECT_EQ(set.isValid(), c.recorded) << c.x;
        EXPECT_TRUE(set.text().isEmpty());
        if (!set.isValid())
            continue;
        set.redo();
        EXPECT_DOUBLE_EQ(positionOf(c.instance).x(), c.expectedX) << c.x;
        EXPECT_DOUBLE_EQ(positionOf(c.instance).y(), c.instance == lost ? 10 : 50);
        // Later cases and the alignment below count on the starting positions; ids[1] is even used
        // twice.
        set.undo();
    }
    // Of a selection only the instances that move are recorded.
    SetFixtureInstancePositionCommand align(*commandServices, all(ids), 60, true, 0, false);
    EXPECT_EQ(align.changes().positions().size(), 3u);
    EXPECT_EQ(align.changes().positions().count(ids[3]), 0u);
    align.redo();
    // 190.5 moves by -130.5, truncated toward zero to -130.
    EXPECT_EQ(xs(ids), (std::vector<double>{60, 60, 60.5, 60}));
    align.undo();
    EXPECT_EQ(xs(ids), (std::vector<double>{50, 50, 190.5, 60}));
}

TEST_F(Placement, NudgesOfOneSelectionMergeIntoOneStep)
{
    const auto ids = row({50, 80});
    const std::uint32_t other = instance(lamp, hall, {120, 50});
    index();
    QUndoStack stack;
    // QUndoStack takes ownership, runs redo at once and then offers the command to the one below
    // for merging. From (50, 50) the four pushes give x 55, x 60, y 60 and y 63.
    stack.push(new OffsetFixtureInstancePositionCommand(*commandServices, all(ids), QPointF(5, 0)));
    stack.push(new OffsetFixtureInstancePositionCommand(*commandServices, all(ids), QPointF(5, 0)));
    // A set of the same instances shares the merge id.
    stack.push(new SetFixtureInstancePositionCommand(*commandServices, all(ids), 0, false, 60, true));
    stack.push(new OffsetFixtureInstancePositionCommand(*commandServices, all(ids), QPointF(0, 3)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(positionOf(ids[0]), QPointF(60, 63));
    EXPECT_EQ(positionOf(ids[1]), QPointF(90, 63));
    // Another selection is a step of its own.
    stack.push(new OffsetFixtureInstancePositionCommand(*commandServices, all({ids[0], other}), QPointF(1, 0)));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    stack.undo();
    EXPECT_EQ(positionOf(ids[0]), QPointF(50, 50));
    EXPECT_EQ(positionOf(ids[1]), QPointF(80, 50));
    EXPECT_EQ(positionOf(other), QPointF(120, 50));
    // One redo replays the whole merged step, landing on the result of its fourth push and not of
    // its first.
    stack.redo();
    EXPECT_EQ(positionOf(ids[0]), QPointF(60, 63));
}

TEST_F(Placement, AnglesAreSetAndTurnedWithin0To359)
{
    const auto ids = row({10, 20, 30});
    // Writes the starting angles directly, without a command. ids[2] is left at 0, which its cases
    // below rely on.
    edit([&] {
        Archive::editObject<FixtureInstance>(ids[0])->setAngle(10);
        Archive::editObject<FixtureInstance>(ids[1])->setAngle(300);
    });
    struct Case
    {
        std::uint32_t instance;
        std::int32_t offset;
        int expected;
    };
    // Results wrap into 0 to 359 from either side: 10 - 45 = -35 becomes 325, 300 + 90 = 390
    // becomes 30, and 725 loses two full turns to leave 5.
    const Case cases[] = {{ids[0], -45, 325}, {ids[1], 90, 30}, {ids[2], 725, 5}, {ids[2], -1, 359}};
    for (const Case& c : cases) {
        OffsetFixtureInstanceAngleCommand turn(*commandServices, instances({c.instance}), c.offset);
        EXPECT_EQ(turn.text(), QStringLiteral("Set Fixture Angle"));
        const int before = angleOf(c.instance);
        turn.redo();
        EXPECT_EQ(angleOf(c.instance), c.expected) << c.offset;
        turn.undo();
        EXPECT_EQ(angleOf(c.instance), before);
    }
    // Five turns of -90 from 0 merge: one undo returns to 0, redo brings 270.
    QUndoStack stack;
    // The angle runs 270, 180, 90, 0, 270, so the merged step passes through its starting value at
    // the fourth turn and must still undo to 0 after the fifth.
    for (int i = 0; i < 5; ++i)
        stack.push(new OffsetFixtureInstanceAngleCommand(*commandServices, instances({ids[2]}), -90));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(angleOf(ids[2]), 270);
    stack.undo();
    EXPECT_EQ(angleOf(ids[2]), 0);
    stack.redo();
    EXPECT_EQ(angleOf(ids[2]), 270);

    // ids[2] was left at 270 by the redo above, so just the instances at 10 and 300 are recorded.
    SetFixtureInstanceAngleCommand set(*commandServices, all(ids), 270);
    EXPECT_EQ(set.text(), QStringLiteral("Set Fixture Angle"));
    EXPECT_EQ(set.angles().size(), 2u);
    // 630 wraps to 270 before it is compared with the present angle, so nothing is left to record.
    EXPECT_EQ(SetFixtureInstanceAngleCommand(*commandServices, instances({ids[2]}), 270 + 360).isValid(), false);
}

TEST_F(Placement, SizesChangeOnlyWhereTheyDifferAndMustFitSixteenBits)
{
    const auto ids = row({10, 20});
    edit([&] {
        Archive::editObject<FixtureInstance>(ids[0])->setWidth(300);
        Archive::editObject<FixtureInstance>(ids[1])->setWidth(200);
    });
    // An empty optional leaves that dimension alone: the height is still 10 after the redo.
    SetFixtureInstanceSizeCommand widen(*commandServices, all(ids), 300, std::nullopt);
    EXPECT_EQ(widen.text(), QStringLiteral("Set Fixture Size"));
    ASSERT_EQ(widen.sizes().size(), 1u);
    EXPECT_EQ(widen.sizes().count(ids[1]), 1u);
    widen.redo();
    EXPECT_EQ(Archive::findObject<FixtureInstance>(ids[1])->getWidth(), 300);
    EXPECT_EQ(Archive::findObject<FixtureInstance>(ids[1])->getHeight(), 10);
    widen.undo();
    EXPECT_EQ(Archive::findObject<FixtureInstance>(ids[1])->getWidth(), 200);

    // A size that 16 bits cannot hold is refused rather than cut to its low bits.
    for (const std::int32_t size : {70000, 65536, -1}) {
        // Cut to 16 bits, 70000 would become 4464, 65536 would become 0 and -1 would become 65535.
        // Width and height are tried separately because either one alone must refuse the command.
        EXPECT_FALSE(SetFixtureInstanceSizeCommand(*commandServices, all(ids), size, std::nullopt).isValid()) << size;
        EXPECT_FALSE(SetFixtureInstanceSizeCommand(*commandServices, all(ids), std::nullopt, size).isValid()) << size;
    }
    // 65535 is the largest value 16 bits hold, so the limit itself is accepted.
    EXPECT_TRUE(SetFixtureInstanceSizeCommand(*commandServices, all(ids), 65535, std::nullopt).isValid());
}

// The lowest and highest coordinates stay put and those between get equal gaps. Instances sharing
// a coordinate count once and move together: 0, 0, 30, 90 has three distinct values, so 30 goes to
// 45. With two distinct values nothing lies between and the command is invalid.
TEST_F(Placement, DistributeSpacesTheDistinctCoordinatesEvenly)
{
    struct Case
    {
        std::vector<double> before;
        bool pushed;
        std::vector<double> after;
    };
    const Case cases[] = {
        {{0, 10, 100}, true, {0, 50, 100}},
        {{0, 0, 30, 90}, true, {0, 0, 45, 90}},
        {{0, 10, 10, 100}, true, {0, 50, 50, 100}},
        {{0, 10, 20}, false, {0, 10, 20}},  // already even
        {{0, 1, 3}, false, {0, 1, 3}},      // +0.5 truncates to nothing
        {{0, 100}, false, {0, 100}},
        {{0, 0, 100, 100}, false, {0, 0, 100, 100}},
    };
    double y = 10;
    for (const Case& c : cases) {
        // Each case gets its own row, from y 30 to y 150, because the instances of earlier cases
        // stay in the hall.
        const auto ids = row(c.before, y += 20);
        DistributeFixtureInstancePositionsCommand distribute(*commandServices, all(ids),
                                                             DistributeFixtureInstancePositionsCommand::Horizontal);
        EXPECT_EQ(distribute.isValid(), c.pushed) << c.before.size();
        EXPECT_TRUE(distribute.text().isEmpty());
        if (distribute.isValid())
            distribute.redo();
        EXPECT_EQ(xs(ids), c.after);
        if (distribute.isValid())
            distribute.undo();
        EXPECT_EQ(xs(ids), c.before);
    }
}

TEST_F(Placement, ADistributedInstanceStopsAtItsSpaceOutline)
{
    const std::uint32_t small = space(QRectF(0, 0, 20, 20));
    const std::uint32_t a = instance(lamp, hall, {0, 10});
    const std::uint32_t b = instance(lamp, small, {10.5, 10});
    const std::uint32_t c = instance(lamp, hall, {100, 10});
    index();
    // The even place for b is 50, a move of 39.5 truncated to 39, which would reach 49.5. Its own
    // space ends at 20, so it stops at 19.5, while the ends in the hall do not move.
    DistributeFixtureInstancePositionsCommand distribute(*commandServices, instances({a, b, c}), 1);
    ASSERT_TRUE(distribute.isValid());
    distribute.redo();
    EXPECT_DOUBLE_EQ(positionOf(b).x(), 19.5);
    EXPECT_EQ(positionOf(a).x(), 0);
    EXPECT_EQ(positionOf(c).x(), 100);
}

TEST_F(Placement, ReflectMirrorsPositionsAndAngles)
{
    struct Case
    {
        int orientation;
        QPointF position;
        int angle;
        QPointF reflected;
        int reflectedAngle;
    };
    // Orientation 1 mirrors x about the line at 50, 20 to 80, and turns angle a into 180 - a, so
    // 200 gives -20, wrapped to 340. Orientation 2 mirrors y, 30 to 70, and turns a into 360 - a,
    // with 0 staying 0 rather than becoming 360.
    const Case cases[] = {
        {1, {20, 30}, 30, {80, 30}, 150},  {1, {20, 30}, 200, {80, 30}, 340}, {1, {20, 30}, 0, {80, 30}, 180},
        {1, {20, 30}, 90, {80, 30}, 90},   {2, {20, 30}, 90, {20, 70}, 270},  {2, {20, 30}, 1, {20, 70}, 359},
        {2, {20, 30}, 0, {20, 70}, 0},
    };
    for (const Case& c : cases) {
        const std::uint32_t id = instance(lamp, hall, c.position, std::uint16_t(c.angle));
        index();
        ReflectFixtureInstancesCommand reflect(*commandServices, instances({id}), c.orientation, 50);
        ASSERT_TRUE(reflect.isValid());
        reflect.redo();
        EXPECT_EQ(positionOf(id), c.reflected) << c.angle;
        EXPECT_EQ(angleOf(id), c.reflectedAngle) << c.angle;
        // Twice about a whole-number line: back where it was.
        ReflectFixtureInstancesCommand(*commandServices, instances({id}), c.orientation, 50).redo();
        EXPECT_EQ(positionOf(id), c.position);
        EXPECT_EQ(angleOf(id), c.angle);
    }
    // On the line: left out when its angle stays, recorded in the angle map only when it turns.
    const std::uint32_t onLine = instance(lamp, hall, {50, 10}, 90);
    const std::uint32_t turning = instance(lamp, hall, {50, 20}, 30);
    index();
    EXPECT_FALSE(ReflectFixtureInstancesCommand(*commandServices, instances({onLine}), 1, 50).isValid());
    ReflectFixtureInstancesCommand angleOnly(*commandServices, instances({turning}), 1, 50);
    ASSERT_TRUE(angleOnly.isValid());
    // A turn without a move leaves the position changes empty and marks no space, yet the command
    // is valid and undo still brings the angle back.
    EXPECT_TRUE(angleOnly.changes().empty());
    EXPECT_FALSE(angleOnly.changes().spaces().any());
    angleOnly.redo();
    EXPECT_EQ(angleOf(turning), 150);
    angleOnly.undo();
    EXPECT_EQ(angleOf(turning), 30);
}

} // namespace FixturePlacementCommandsTestFile

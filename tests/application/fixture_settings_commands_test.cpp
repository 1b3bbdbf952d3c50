// Fixture settings edited through undoable commands: the maximum intensity,
// the DALI colour-temperature range, the RDM UIDs a controller recorded on
// site (peer data, checked before anything is written) and the effect
// order, whose change queues the timelines of the fixture's spaces once the
// edit has committed.

#include "application/placement_project.h"
#include "commands/apply_rdm_uid_overrides_command.h"
#include "commands/set_dali_min_max_ct_command.h"
#include "commands/set_fixture_maximum_intensity.h"
#include "commands/set_fixture_order_command.h"
#include "commands/undo_data_command.h"
#include "model/programming/fixture_overrides.h"

#include <gtest/gtest.h>

#include <vector>

namespace FixtureSettingsCommandsTestFile {

constexpr std::uint32_t NoFixture = 0xFFFFFFFFu;

class FixtureSettings : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        lampModel = model({QPoint(0, 0)});
    }
    Pellin::Bitvector fixtures(const std::vector<std::uint32_t>& ids) const { return instances(ids, 2000); }
    Archive::ConstObjectPtr<Fixture> get(std::uint32_t id) const { return Archive::findObject<Fixture>(id); }
    std::pair<std::uint32_t, std::uint32_t> range(std::uint32_t id) const
    {
        const DaliFixtureProperties& dali = get(id)->getDaliProperties();
        return {dali.minimumColourTemperature, dali.maximumColourTemperature};
    }

    std::uint32_t lampModel = 0;
};

TEST_F(FixtureSettings, MaximumIntensityFromPercentAndOnlyWhereItChanges)
{
    const std::pair<std::uint32_t, std::uint32_t> percents[] = {{50, 32768}, {33, 21627}, {1, 655}, {100, 65536}, {0, 0}};
    for (const auto& [percent, value] : percents)
        EXPECT_EQ(SetFixtureMaximumIntensity::fromPercent(percent), value) << percent;

    const std::uint32_t a = fixture(lampModel);
    const std::uint32_t b = fixture(lampModel);
    EXPECT_FALSE(SetFixtureMaximumIntensity(*commandServices, fixtures({a, b}), 65536).isValid());
    edit([&] { Archive::editObject<Fixture>(b)->setMaxIntensity(32768); });
    SetFixtureMaximumIntensity full(*commandServices, fixtures({a, b}), SetFixtureMaximumIntensity::fromPercent(100));
    EXPECT_EQ(full.text(), QStringLiteral("Set Maximum Intensity For Fixture"));
    ASSERT_EQ(full.values().size(), 1u);
    full.redo();
    EXPECT_EQ(get(b)->getMaxIntensity(), 65536u);
    full.undo();
    EXPECT_EQ(get(b)->getMaxIntensity(), 32768u);
}

TEST_F(FixtureSettings, SettingOneEndOfTheDaliRangeNeverInvertsIt)
{
    const std::uint32_t a = fixture(lampModel);
    const std::uint32_t b = fixture(lampModel);
    using Ct = SetDaliMinMaxCtCommand;
    Ct minimum(*commandServices, fixtures({a}), {8000, Ct::NotGiven});
    EXPECT_EQ(minimum.text(), QStringLiteral("Set DALI Minimum Colour Temperature"));
    minimum.redo();
    EXPECT_EQ(range(a), std::make_pair(8000u, 8000u));
    Ct maximum(*commandServices, fixtures({a}), {Ct::NotGiven, 2000});
    EXPECT_EQ(maximum.text(), QStringLiteral("Set DALI Maximum Colour Temperature"));
    maximum.redo();
    EXPECT_EQ(range(a), std::make_pair(2000u, 2000u));
    maximum.undo();
    minimum.undo();
    EXPECT_EQ(range(a), std::make_pair(2500u, 7000u));

    Ct already(*commandServices, fixtures({b}), {3000, Ct::NotGiven});
    already.redo();
    edit([&] {
        DaliFixtureProperties dali = get(b)->getDaliProperties();
        dali.maximumColourTemperature = 6500;
        Archive::editObject<Fixture>(b)->setDaliProperties(dali);
    });
    const Ct both(*commandServices, fixtures({a, b}), {3000, Ct::NotGiven});
    ASSERT_EQ(both.ranges().size(), 1u);
    EXPECT_EQ(both.ranges().count(a), 1u);
    EXPECT_FALSE(Ct(*commandServices, fixtures({a}), {Ct::NotGiven, Ct::NotGiven}).isValid());
}

TEST_F(FixtureSettings, OverridesFromAControllerAreCheckedBeforeAnythingIsWritten)
{
    FixtureOverrides overrides;
    // Recorded before fixture 0 exists: no stamp, ignored.
    overrides.setRdmUids(0, {0x100});
    const std::uint32_t unstamped = fixture(lampModel);
    ASSERT_EQ(unstamped, 0u);
    const std::uint32_t edited = fixture(lampModel);
    const std::uint32_t recreated = fixture(lampModel);
    const std::uint32_t holder = fixture(lampModel);
    edit([&] { Archive::editObject<Fixture>(holder)->addRdmUid(0x500); });
    overrides.setRdmUids(edited, {0x200, 0x500, 0x201, 0x200});
    overrides.setRdmUids(recreated, {0x300});
    // Far beyond the fixture array, and a list longer than the fixtures the project can hold.
    overrides.setRdmUids(5000, {0x400});
    std::vector<std::uint64_t> many;
    for (std::uint64_t uid = 0x10000; uid < 0x10000 + 2500; ++uid)
        many.push_back(uid);
    overrides.setRdmUids(holder, many);
    // Edited many times since: still the same fixture. Deleted and made again: another.
    for (int i = 0; i < 3; ++i)
        edit([&] { Archive::editObject<Fixture>(edited)->setUserName(QString::number(i)); });
    edit([&] {
        Archive::removeObject(Fixture::_getArrayId(), Archive::get(Fixture::_getArrayId(), recreated));
    });
    edit([&] {
        Archive::ObjectId same = recreated;
        auto again = std::make_shared<Fixture>();
        again->setModelId(lampModel);
        Archive::addObject(Fixture::_getArrayId(), same, Archive::PointerBase(again));
    });
    index();

    ApplyRdmUidOverridesCommand apply(*commandServices, overrides);
    EXPECT_EQ(apply.text(), QStringLiteral("Apply RDM UID Overrides"));
    ASSERT_TRUE(apply.isValid());
    EXPECT_EQ(apply.uids().count(unstamped), 0u);
    EXPECT_EQ(apply.uids().count(recreated), 0u);
    EXPECT_EQ(apply.uids().count(5000), 0u);
    // The UID another fixture carries is skipped, the repeated one lands once.
    EXPECT_EQ(apply.uids().at(edited), (std::vector<std::uint64_t>{0x200, 0x201}));
    EXPECT_EQ(apply.uids().at(holder).size(), 2000u);

    apply.redo();
    EXPECT_EQ(get(edited)->getRdmUids(), (std::vector<std::uint64_t>{0x200, 0x201}));
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x201), edited);
    EXPECT_EQ(get(holder)->getRdmUids().size(), 2001u);
    apply.undo();
    EXPECT_TRUE(get(edited)->getRdmUids().empty());
    EXPECT_EQ(get(holder)->getRdmUids(), std::vector<std::uint64_t>{0x500});
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x201), NoFixture);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x500), holder);
    apply.redo();
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x200), edited);

    // Nothing left to give: nothing reaches the undo stack.
    EXPECT_FALSE(ApplyRdmUidOverridesCommand(*commandServices, overrides).isValid());
}

TEST_F(FixtureSettings, EffectOrderQueuesTheTimelinesOfTheFixturesSpaces)
{
    const std::uint32_t building = space(QRectF(0, 0, 500, 500));
    const std::uint32_t room = space(QRectF(0, 0, 100, 100), building, QPointF(10, 10));
    const std::uint32_t elsewhere = space(QRectF(0, 0, 100, 100), 0, QPointF(600, 600));
    const std::uint32_t placed = fixture(lampModel);
    const std::uint32_t unplaced = fixture(lampModel);
    const std::uint32_t third = fixture(lampModel);
    instance(placed, room, {5, 5});
    edit([&] { Archive::editObject<Fixture>(third)->setFixtureOrder(5); });
    const std::uint32_t roomTimeline = timelinePlaying(room);
    const std::uint32_t buildingTimeline = timelinePlaying(building);
    const std::uint32_t otherTimeline = timelinePlaying(elsewhere);
    index();

    for (const std::int32_t order : {0, 2001, -1})
        EXPECT_FALSE(SetFixtureOrderCommand(*commandServices, {{placed, order}}).isValid()) << order;
    const SetFixtureOrderCommand five(*commandServices, {{placed, 5}, {unplaced, 5}, {third, 5}});
    EXPECT_EQ(five.orders().size(), 2u);
    EXPECT_TRUE(five.text().isEmpty());

    queued.clear();
    SetFixtureOrderCommand order(*commandServices, {{placed, 7}});
    order.redo();
    EXPECT_EQ(get(placed)->getFixtureOrder(), 7u);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].count(roomTimeline), 1u);
    EXPECT_EQ(queued[0].count(buildingTimeline), 1u);
    EXPECT_EQ(queued[0].count(otherTimeline), 0u);
    // Queued after the commit, then emptied: the next run finds its own.
    EXPECT_TRUE(order.operations().empty());
    order.undo();
    EXPECT_NE(get(placed)->getFixtureOrder(), 7u);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1].count(roomTimeline), 1u);

    SetFixtureOrderCommand unplacedOrder(*commandServices, {{unplaced, 9}});
    unplacedOrder.redo();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_TRUE(queued[2].empty());
}

// A command whose first run records rebuild work, replayed from its undo data.
class RebuildingCommand : public UndoDataCommand
{
public:
    RebuildingCommand(const CommandServices& services, std::uint32_t fixtureId)
        : UndoDataCommand(QStringLiteral("Rebuild"), services)
        , m_fixtureId(fixtureId)
    {
    }

protected:
    void edit(TimelineBuilder::Operations& operations) override
    {
        Archive::editObject<Fixture>(m_fixtureId)->setUserName(QStringLiteral("Renamed"));
        operations[3].insert(42);
    }

private:
    std::uint32_t m_fixtureId;
};

TEST_F(FixtureSettings, UndoDataCommandsQueueTheSameMapOnEveryRun)
{
    const std::uint32_t lamp = fixture(lampModel);
    RebuildingCommand command(*commandServices, lamp);
    queued.clear();
    command.redo();
    command.undo();
    command.redo();
    const TimelineBuilder::Operations expected{{3, {42}}};
    ASSERT_EQ(queued.size(), 3u);
    for (const auto& map : queued)
        EXPECT_EQ(map, expected);
    EXPECT_EQ(command.operations(), expected);
}

} // namespace FixtureSettingsCommandsTestFile

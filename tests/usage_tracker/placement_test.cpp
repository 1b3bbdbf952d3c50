/*
 * Builds small projects of spaces, layouts, fixture instances, groups, pixtures, tags, scenes and
 * stations and checks what the usage tracker answers about them. A test first stores its objects,
 * then calls activate() so that the tracker derives its records from the database, and then asks
 * through UsageTracker or reads a committed record directly. Later changes are mostly made by
 * calling the tracker's own add and remove functions inside edit(), which leaves the stored
 * objects as they are. Expected id lists are ascending, because ids() walks the bits from the
 * lowest up.
 */
#include "project_fixture.h"

#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/space_extent.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag_set.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "model/stations/station.h"

namespace PlacementTestFile {

using namespace UsageRecords;
using UsageTracker::SubSpaceMode;
using UsageTrackerTest::ProjectTest;

class PlacementTest : public ProjectTest
{
protected:
    // A parent of NoId makes a root. Spaces are dependent unless a test says otherwise, which
    // matters for the walks that stop at independent ones.
    static std::shared_ptr<Space> space(std::uint32_t parent, SpaceType type = SpaceTypeDependent,
                                        QPointF position = {})
    {
        auto object = std::make_shared<Space>();
        object->setLocation(SpaceLocation{parent, position});
        object->setType(type);
        return object;
    }
    static std::shared_ptr<FixtureInstance> instance(std::uint32_t fixture, std::uint32_t inSpace,
                                                     QPointF position = {})
    {
        auto object = std::make_shared<FixtureInstance>();
        object->setFixtureId(fixture);
        object->setLocation(SpaceLocation{inSpace, position});
        return object;
    }
    static std::shared_ptr<Layout> layout(std::int32_t ofSpace)
    {
        auto object = std::make_shared<Layout>();
        object->setSpaceId(ofSpace);
        return object;
    }
    // Turns set bits into a list of ids in ascending order; an empty set gives an empty list, so
    // it can be compared without a special case.
    static std::vector<std::uint32_t> ids(const IdBits& bits)
    {
        std::vector<std::uint32_t> out;
        for (std::size_t id = bits.find_first(); id != IdBits::npos; id = bits.find_next(id))
            out.push_back(static_cast<std::uint32_t>(id));
        return out;
    }
};

TEST_F(PlacementTest, AFixtureKeepsTheSpaceOfItsFirstInstanceUntilTheLastGoes)
{
    add<Space>(0, space(NoId));
    add<Space>(1, space(0));
    add<Space>(2, space(0));
    add<Layout>(3, layout(0));
    // Both pointers are kept because the tracker's removal takes the instance itself, not its id.
    auto first = instance(5, 1);
    auto second = instance(5, 2);
    add<FixtureInstance>(10, first);
    add<FixtureInstance>(11, second);
    activate();
    // Both instances show fixture 5, in spaces 1 and 2; the instance with the lower id, 10,
    // decides the space.
    EXPECT_EQ(UsageTracker::getSpaceOfFixture(5), 1u);
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(5), 2u);
    // Layout 3 belongs to space 0, while the instances sit in its children. They are listed under
    // it because a space without a layout of its own takes that of its parent.
    EXPECT_EQ(ids(UsageTracker::getFixtureInstanceList(3)), (std::vector<std::uint32_t>{10, 11}));

    edit([&] { UsageTracker::removeFixtureInstance(*first); });
    // The remaining instance is in space 2, yet the fixture still answers 1. The bits of space 1
    // are kept separately and do lose the fixture, so the two answers differ until the last
    // instance goes.
    EXPECT_EQ(UsageTracker::getSpaceOfFixture(5), 1u);
    ASSERT_EQ(record<SpaceUsage>()->fixtureSpaces.entries().size(), 1u);
    EXPECT_EQ(record<SpaceUsage>()->fixtureSpaces.entries()[0].instanceCount, 1u);
    EXPECT_TRUE(ids(UsageTracker::getSpaceFixtureBits(1)).empty());

    edit([&] { UsageTracker::removeFixtureInstance(*second); });
    EXPECT_EQ(UsageTracker::getSpaceOfFixture(5), NoId);
    EXPECT_FALSE(UsageTracker::hasFixtureInstances(5));
    // The last instance of a layout erases its entry.
    EXPECT_EQ(record<FixtureInstanceUsage>()->instancesByLayout.count(3), 0u);
}

TEST_F(PlacementTest, SubSpacesByMode)
{
    // 0 root; 1 dependent child D; 2 independent child I of D; 3 dependent grandchild of I.
    add<Space>(0, space(NoId));
    add<Space>(1, space(0));
    add<Space>(2, space(1, SpaceTypeIndependent));
    add<Space>(3, space(2));
    // Dependent like its parent, but below the independent space 2, so a walk from the root that
    // follows dependent spaces must not reach it.
    add<Space>(4, space(3));
    activate();
    struct Case
    {
        std::uint32_t space;
        SubSpaceMode mode;
        bool self;
        std::vector<std::uint32_t> expected;
    };
    // From 0, DependentDescendants takes 1 and stops at 2, so 3 and 4 are left out although they
    // are dependent themselves. Descendants ignores the type. The flag adds the starting space,
    // but with NoId there is nothing to add and the result stays empty.
    const Case cases[] = {
        {0, SubSpaceMode::DependentDescendants, false, {1}},
        {0, SubSpaceMode::Descendants, false, {1, 2, 3, 4}},
        {1, SubSpaceMode::Children, true, {1, 2}},
        {2, SubSpaceMode::Children, false, {3}},
        {4, SubSpaceMode::Descendants, false, {}},
        {NoId, SubSpaceMode::Children, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(UsageTracker::getSubSpaces(c.space, c.mode, c.self)), c.expected)
            << c.space << " mode " << int(c.mode);
    }
    IdBits parentAndChild(30);
    parentAndChild.set(1).set(2);
    // Space 1 yields 2, 3 and 4, and space 2 yields 3 and 4. A given space is not part of the
    // result for its own sake: 1 is missing, and 2 is there because it lies below 1.
    EXPECT_EQ(ids(UsageTracker::getSubSpacesOfSpaces(parentAndChild)), (std::vector<std::uint32_t>{2, 3, 4}));
}

TEST_F(PlacementTest, InstancesOfSpacesWithoutLayoutAreListedUnderNone)
{
    // Two separate roots, of which just the first has a layout. Space 1 has no parent to take one
    // from.
    add<Space>(0, space(NoId));
    add<Space>(1, space(NoId));
    add<Layout>(2, layout(0));
    add<FixtureInstance>(7, instance(1, 1));
    add<FixtureInstance>(8, instance(2, 0));
    activate();
    EXPECT_EQ(ids(UsageTracker::getFixtureInstanceList(NoId)), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(ids(UsageTracker::getFixtureInstanceList(2)), (std::vector<std::uint32_t>{8}));
    // Removing the layout leaves its space mapped to -1.
    edit([] {
        const Archive::ConstObjectPtr<Layout> stored(Archive::get(23, 2));
        UsageTracker::removeLayout(*stored);
    });
    EXPECT_EQ(UsageTracker::getLayoutOfSpace(0), NoId);
    // at() throws for a missing key, so this also checks that the entry is still there and holds
    // NoId, unlike the layout's instance list, which is erased when it becomes empty.
    EXPECT_EQ(record<SpaceUsage>()->layoutOfSpace.at(0), NoId);
}

TEST_F(PlacementTest, BrokenSpaceTreesEndEveryWalk)
{
    // Spaces 1 and 2 are each other's parent; space 3 names a parent that does not exist.
    add<Space>(0, space(NoId));
    add<Space>(1, space(2));
    add<Space>(2, space(1));
    add<Space>(3, space(29));
    add<Layout>(4, layout(0));
    add<FixtureInstance>(5, instance(1, 1));
    add<FixtureInstance>(6, instance(4000, 3));
    activate();
    // The walk upwards goes from 1 to 2 and back to 1 without meeting a layout, so it has to
    // detect the loop and end. From 3 it ends at the parent 29, which does not exist.
    EXPECT_EQ(UsageTracker::getLayoutOfSpace(1), NoId);
    EXPECT_EQ(UsageTracker::getLayoutOfSpace(3), NoId);
    // Going down from 1 leads to 2 and then to 1 again; the start is neither walked twice nor
    // listed, as the flag is off.
    EXPECT_EQ(ids(UsageTracker::getSubSpaces(1, SubSpaceMode::Descendants, false)), (std::vector<std::uint32_t>{2}));
    // A fixture id beyond the fixture array sets no bit.
    EXPECT_TRUE(ids(UsageTracker::getFixturesInSpace(3, SubSpaceMode::Children)).empty());
    // Instance 6 is listed although its fixture id is out of range: this list is made of instance
    // ids.
    EXPECT_EQ(ids(UsageTracker::getFixtureInstanceList(NoId)), (std::vector<std::uint32_t>{5, 6}));
}

TEST_F(PlacementTest, FixturesInASpaceAndItsSubSpaces)
{
    add<Space>(0, space(NoId));
    add<Space>(1, space(0));
    add<Space>(2, space(1, SpaceTypeIndependent));
    add<FixtureInstance>(1, instance(10, 0));
    add<FixtureInstance>(2, instance(11, 1));
    add<FixtureInstance>(3, instance(12, 2));
    activate();
    // For fixtures, Children covers the space's own instances here: fixture 11 in child space 1 is
    // not returned.
    EXPECT_EQ(ids(UsageTracker::getFixturesInSpace(0, SubSpaceMode::Children)), (std::vector<std::uint32_t>{10}));
    EXPECT_EQ(ids(UsageTracker::getFixturesInSpace(0, SubSpaceMode::Descendants)),
              (std::vector<std::uint32_t>{10, 11, 12}));
    // The walk stops at the independent space 2, which leaves out fixture 12.
    EXPECT_EQ(ids(UsageTracker::getFixturesInSpace(0, SubSpaceMode::DependentDescendants)),
              (std::vector<std::uint32_t>{10, 11}));
    // The two sets hold different kinds of id: fixtures go in, instances come out. Fixtures 11 and
    // 12 are shown by instances 2 and 3.
    IdBits instances(4000);
    IdBits fixtures(2000);
    fixtures.set(11).set(12);
    UsageTracker::addInstancesOfFixtures(fixtures, instances);
    EXPECT_EQ(ids(instances), (std::vector<std::uint32_t>{2, 3}));
}

TEST_F(PlacementTest, SpaceExtentOfDirectContentOnly)
{
    // The extent places the child's outline at the child's position: a 20 by 10 outline at (100,
    // 50) becomes the rectangle (100, 50, 20, 10). The parent's own outline, reaching from -500 to
    // 500, does not enter.
    auto child = space(0, SpaceTypeDependent, {100, 50});
    child->setOutline({{0, 0}, {20, 10}});
    auto parent = space(NoId);
    parent->setOutline({{-500, -500}, {500, 500}});
    add<Space>(0, parent);
    add<Space>(1, child);
    add<Space>(2, space(NoId));
    add<Space>(3, space(2));
    add<FixtureInstance>(1, instance(1, 2, {3.5, -2}));
    add<FixtureInstance>(2, instance(1, 1, {900, 900})); // in the child: not the parent's content
    activate();
    EXPECT_EQ(SpaceExtent(0).toRect(), QRectF(100, 50, 20, 10));
    // A lone instance gives a rectangle of zero size at its position, and a space without content
    // gives one at the origin.
    EXPECT_EQ(SpaceExtent(2).toRect(), QRectF(3.5, -2, 0, 0));
    EXPECT_EQ(SpaceExtent(3).toRect(), QRectF(0, 0, 0, 0));
}

TEST_F(PlacementTest, DefaultGroupsAreCountedPerEntry)
{
    auto dali = std::make_shared<FixtureModel>();
    dali->getSpec().key = FixtureModelKey(7, 1, 0);
    dali->getSpec().modelClass = FixtureModelSpec::ClassDali;
    add<FixtureModel>(1, dali);
    activate();
    // Default groups are filed under the model's key in word form, not under the model's object
    // id, 1.
    const std::uint32_t key = dali->getSpec().key.getWord();
    edit([&] {
        UsageTracker::addDefaultGroup(key, 20);
        UsageTracker::addDefaultGroup(key, 21); // the key has an entry: nothing enters, nothing counts
        UsageTracker::addDefaultGroup(99, 22);
    });
    EXPECT_EQ(UsageTracker::getDefaultGroupOfFixtureModel(key), 20u);
    // Groups 20 and 22 entered, and the refused group 21 shows in neither counter. Counting a
    // refused entry would leave a remainder after the removals below, and the tracker would go on
    // reporting default groups.
    EXPECT_EQ(record<GroupUsage>()->defaultGroupCount9, 1u);
    EXPECT_EQ(record<GroupUsage>()->defaultGroupCount, 1u);
    edit([&] {
        UsageTracker::removeDefaultGroup(key);
        // No model has key 99, so the removal has to find the right counter without one.
        UsageTracker::removeDefaultGroup(99);
    });
    EXPECT_FALSE(UsageTracker::hasDefaultGroups());
    EXPECT_FALSE(UsageTracker::hasDaliDefaultGroups());
}

TEST_F(PlacementTest, ColourParameterNamesStartWithThePrimaries)
{
    const auto modelWithTables = [](std::initializer_list<std::pair<const char*, std::uint32_t>> tables) {
        auto model = std::make_shared<FixtureModel>();
        for (const auto& [name, id] : tables) {
            HueTable table;
            table.name = QString::fromLatin1(name);
            table.id = id;
            model->getHueTables().push_back(table);
        }
        return model;
    };
    auto first = modelWithTables({{"white", 12}, {"red", 10}, {"lime", 15}});
    first->getSpec().key = FixtureModelKey(3, 1, 0);
    auto second = modelWithTables({{"amber", 13}, {"blue", 11}, {"lime", 15}});
    second->getSpec().key = FixtureModelKey(3, 2, 0);
    add<FixtureModel>(1, first);
    add<FixtureModel>(2, second);
    activate();
    // The order is fixed and does not follow the models: white comes before red in the first model
    // but after it here. Lime, which is not among the leading names, follows them and appears once
    // although both models have it.
    EXPECT_EQ(UsageTracker::getColourParameterNames(),
              (std::vector<QString>{"red", "blue", "amber", "white", "lime"}));
    // The number is looked up in the given model alone: amber exists in model 2, so model 1
    // answers NoId.
    EXPECT_EQ(UsageTracker::getModelParameterNumber(1, "white"), 12u);
    EXPECT_EQ(UsageTracker::getModelParameterNumber(1, "amber"), NoId);
    EXPECT_TRUE(UsageTracker::getModelParameterMap(9).empty());
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(38), 2u);
}

TEST_F(PlacementTest, PixtureNumbersAndGroups)
{
    auto model = std::make_shared<FixtureModel>();
    model->getElements().emplace_back();
    add<FixtureModel>(1, model);
    auto container = std::make_shared<PixtureContainer>(100);
    Pixture pixture;
    pixture.modelId = 1;
    pixture.userNumber = 5;
    container->add(3, pixture, model.get());
    // The same local object is changed and added again, so the container must hold its own copy.
    // Pixture 3 keeps number 5 while pixture 4 gets 9.
    pixture.userNumber = 9;
    container->add(4, pixture, model.get());
    add<PixtureContainer>(7, container);
    auto group = std::make_shared<PixtureGroup>();
    group->setContainerId(7);
    group->setMembersFromSet({3, 4});
    add<PixtureGroup>(2, group);
    activate();
    // The container's id fills the low byte and the pixture's id sits above it: 3 * 256 + 7 =
    // 0x307. A container id that does not fit is held at 0xFF; cutting 300 down to its low byte
    // would give 0x2C and point to another container.
    EXPECT_EQ(pixtureKey(3, 7), 0x307u);
    EXPECT_EQ(pixtureKey(3, 300), 0x3FFu);
    EXPECT_EQ(UsageTracker::getPixtureByNumber(9, 7), 0x407u);
    EXPECT_EQ(UsageTracker::getPixtureNumber(0x307), 5u);
    // The argument is a combined key, but the answer is the pixture's id within the container.
    EXPECT_EQ(UsageTracker::getNextPixture(0x407), 3u); // wraps to the lowest number
    // The low byte still names container 7, but the part above it names no pixture. From there,
    // going back starts at the highest number, 9, which is pixture 4.
    EXPECT_EQ(UsageTracker::getPreviousPixture(0xFFFFFF07u), 4u);
    EXPECT_EQ(UsageTracker::getPixtureGroupsOfPixture(0x307), (IdSet{2}));
    EXPECT_EQ(UsageTracker::getUsers(34, 1, PixtureArrayId), (IdSet{0x307, 0x407}));
    edit([&] {
        UsageTracker::releasePixtureNumber(9, 0x407);
        UsageTracker::removePixtureGroup(*group);
    });
    EXPECT_EQ(UsageTracker::getPixtureByNumber(9, 7), NoId);
    EXPECT_TRUE(UsageTracker::getPixtureGroupsOfPixture(0x307).empty());
    // The count shows that the entry itself is erased and not left behind with an empty set, which
    // the query alone could not tell.
    EXPECT_EQ(record<PixtureGroupUsage>()->groupsByPixture.count(0x307), 0u);
}

TEST_F(PlacementTest, TagsEventsScenesAndSkinTags)
{
    auto tagSet = std::make_shared<TagSet>();
    tagSet->insertTag(4);
    tagSet->insertTag(5);
    add<TagSet>(1, tagSet);
    auto weekdays = std::make_shared<DaysOfWeekTag>();
    weekdays->setDays({0, 1}, true);
    add<Tag>(4, weekdays);
    add<Tag>(5, std::make_shared<Tag>());
    auto scene = std::make_shared<Scene>();
    scene->setTagged(4, true);
    scene->setTagged(5, true);
    scene->setLocation(SpaceLocation{0, {}});
    add<Scene>(3, scene);
    auto station = std::make_shared<TouchStation>();
    station->setTaggedSkins({{4, 1}});
    add<Station>(6, station);
    activate();

    EXPECT_EQ(UsageTracker::getTagSetOfTag(NoId), NoId);
    EXPECT_EQ(UsageTracker::getTagSetOfTag(77), NoId);
    EXPECT_TRUE(UsageTracker::getEventsForTag(77).empty()); // an unknown tag answers empty, never ends the program
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(77).empty());
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), 4u);
    // Weekdays run from 0 to 6, so 7 has to be answered without reading past the table.
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(7), NoId);
    // There is one scene, tagged twice, and the answer is 2: taggings are counted, not scenes.
    EXPECT_EQ(UsageTracker::countTaggedScenes(), 2u);
    EXPECT_EQ(UsageTracker::getTouchStationCount(), 1u);
    EXPECT_EQ(ids(UsageTracker::getSpaceSceneBits(0)), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(ids(UsageTracker::getStationsWithSkinTag(4)), (std::vector<std::uint32_t>{6}));

    edit([] {
        UsageTracker::addEventToScene(9, 3);
        UsageTracker::addEventToScene(9, 44); // a scene never recorded records nothing
        // Bit positions are tag ids; tag 5 is the one that receives the event.
        IdBits tags(800);
        tags.set(5);
        UsageTracker::addEventToTags(tags, 12);
    });
    EXPECT_EQ(ids(UsageTracker::getSceneEvents(3)), (std::vector<std::uint32_t>{9}));
    EXPECT_TRUE(UsageTracker::getSceneEvents(44).empty());
    EXPECT_EQ(ids(UsageTracker::getEventsForTag(5)), (std::vector<std::uint32_t>{12}));

    // Removing the tag drops its skin-tag stations: a new tag under its id starts with none.
    edit([&] { UsageTracker::removeTag(*weekdays); });
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(4).empty());
    // No other tag selects these days, so they fall back to NoId.
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(0), NoId);
    edit([&] { UsageTracker::addTag(*weekdays, 1); });
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(4).empty());

    edit([&] { UsageTracker::removeStation(*station); });
    // The second removal finds nothing to take away. The counter is unsigned and must stay at 0
    // instead of wrapping round.
    edit([&] { UsageTracker::removeStation(*station); });
    EXPECT_EQ(UsageTracker::getTouchStationCount(), 0u);
}

} // namespace PlacementTestFile

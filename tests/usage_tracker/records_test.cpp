/*
 * Checks the usage tracker's tables for triggers, integrations, folders, controls, fixtures,
 * groups, tags and devices. Some tests store objects and let activate() build the tables, others
 * start from an empty project and feed the tracker directly inside edit(), and a few work on a
 * record held in a local variable, without any transaction. Results are read after the commit,
 * either through UsageTracker or from the record itself where the stored key or count matters. A
 * theme that recurs is what happens when two holders claim the same key: which one is found, and
 * whether removing one leaves the other's entry alone.
 */
#include "project_fixture.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/group.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag_set.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/static_scene.h"

namespace RecordsTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

class RecordsTest : public ProjectTest
{
};

// Same first number, different second one, so the two keys belong to different models.
const FixtureModelKey washKey(4, 1, 0);
const FixtureModelKey spotKey(4, 2, 0);

std::shared_ptr<FixtureModel> modelWithKey(const FixtureModelKey& key)
{
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().key = key;
    return model;
}

TEST_F(RecordsTest, ControllerReferencesOfTriggers)
{
    activate();
    // Negative controller ids are special values: -4 is recorded as a target, while -1 and -2
    // leave no entry.
    edit([] {
        UsageTracker::addControllerTarget(-4, 16, 7);
        UsageTracker::addControllerTarget(-1, 16, 8);
        UsageTracker::addControllerTarget(-2, 18, 9);
        UsageTracker::addControllerTargets(3, 18, IdSet{1, 2});
        UsageTracker::addSecondControllerTarget(3, 4);
    });
    EXPECT_EQ(UsageTracker::getControllerTargets(-4, 16), (IdSet{7}));
    // The table's key is unsigned, so -4 is stored as 2^32 - 4 = 4294967292. Likewise 0xFFFFFFFE
    // further down is -2.
    EXPECT_EQ(record<TriggerUsage>()->triggersByController.count(4294967292u), 1u);
    EXPECT_TRUE(UsageTracker::getControllerTargets(-1, 16).empty());
    EXPECT_EQ(record<TriggerUsage>()->triggersByController.size(), 1u);
    EXPECT_TRUE(record<TriggerUsage>()->actionsByController.count(0xFFFFFFFEu) == 0);
    EXPECT_EQ(UsageTracker::getControllerTargets(3, 18), (IdSet{1, 2}));
    EXPECT_EQ(UsageTracker::getSecondControllerTargets(3), (IdSet{4}));
    // One use of feature 31 per real-controller id; none for -4.
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(31), 3u);
    edit([] {
        UsageTracker::removeControllerTarget(3, 18, 1);
        UsageTracker::removeControllerTarget(-4, 16, 7);
    });
    // Removing target 1 takes one use away. Removing the target of -4 takes none, because none was
    // counted when it was added.
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(31), 2u);
    EXPECT_EQ(UsageTracker::getControllerTargets(3, 18), (IdSet{2}));
    EXPECT_TRUE(UsageTracker::getControllerTargets(-4, 16).empty());
}

TEST_F(RecordsTest, TheFirstEnabledIntegrationInTestOrderIsActive)
{
    auto mqtt = std::make_shared<MqttIntegrationSettings>();
    mqtt->setEnabled(true);
    edit([&] {
        Archive::ObjectId id = 24;
        Archive::addObject(0, id, Archive::PointerBase(mqtt));
    });
    activate();
    EXPECT_EQ(UsageTracker::getActiveIntegration(), IntegrationUsage::MqttIntegration);
    auto dali = std::make_shared<DaliIntegrationSettings>();
    dali->setEnabled(true);
    add<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId, dali);
    // Both integrations are enabled now, and activation evaluates them afresh. DALI wins although
    // it was added later, so the order of testing decides and not the order of enabling.
    activate();
    EXPECT_EQ(UsageTracker::getActiveIntegration(), IntegrationUsage::DaliIntegration);
}

TEST_F(RecordsTest, FolderOwnerAndIdentifierTables)
{
    activate();
    const QUuid recording = QUuid::createUuid();
    edit([&] {
        UsageTracker::setStaticSceneFolder(4, 2);
        UsageTracker::setObjectFolder(5, 3);
        UsageTracker::setCompositionOwner(8, 1, true);
        UsageTracker::setRecordingIdentifier(recording, 6);
        UsageTracker::setRecordingIdentifier(recording, 7); // the first stays
        UsageTracker::addControlText(2, "Up", 11);
        UsageTracker::addControlText(2, "Down", 12);
        UsageTracker::addControlText(3, "Up", 13);
        UsageTracker::setControlStateValue(2, 4, 11, 1);
        UsageTracker::addBackgroundElementOwner(9, 23, 1);
        UsageTracker::addBackgroundElementOwner(9, 23, 2);
        // Slot use is a counter: two up and one down leaves 1, so the slot still counts as used
        // until the last call below brings it to 0.
        UsageTracker::countTextSlot("Title", true);
        UsageTracker::countTextSlot("Title", true);
        UsageTracker::countTextSlot("Title", false);
    });
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(4), 2u);
    // Static scenes and other objects have separate folder tables. Id 5 was given a folder as an
    // object, so it has none as a static scene.
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(5), NoId);
    EXPECT_EQ(UsageTracker::getMediaClipFolder(5), 3u);
    EXPECT_EQ(UsageTracker::getCompositionsOfOwner(1), (IdSet{8}));
    EXPECT_EQ(UsageTracker::findRecordingByIdentifier(recording), 6u);
    // Controls are grouped by configuration: control 13 has the same text "Up" but belongs to
    // configuration 3.
    EXPECT_EQ(UsageTracker::getControlsOfConfiguration(2), (IdSet{11, 12}));
    EXPECT_EQ(UsageTracker::findControlByStateValue(2, 4), (std::pair<std::uint32_t, std::uint8_t>{11, 1}));
    EXPECT_EQ(UsageTracker::findControlByStateValue(3, 4).first, NoId);
    // The second owner does not replace the first.
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(9), (ObjectRef{23, 1}));
    EXPECT_TRUE(UsageTracker::isTextSlotUsed("Title"));
    // Slot names are compared with regard to case.
    EXPECT_FALSE(UsageTracker::isTextSlotUsed("title"));
    edit([&] { UsageTracker::countTextSlot("Title", false); });
    EXPECT_FALSE(UsageTracker::isTextSlotUsed("Title"));
}

TEST_F(RecordsTest, FixtureNumbersModelsAndGroupsAtActivation)
{
    add<FixtureModel>(1, modelWithKey(washKey));
    // Two models with the same key: both are recorded, but a lookup by key finds the one with the
    // lower id, 1.
    add<FixtureModel>(2, modelWithKey(washKey));
    // Fixtures 3 and 4 both claim user number 12. Each use is counted, and the lookup answers with
    // fixture 3. Their RDM UIDs differ, because the fixture's id is added to the base.
    for (auto [id, number] : {std::pair{3u, 12u}, {4u, 12u}}) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(number, {}));
        fixture->setModelId(1);
        fixture->addRdmUid(0x4142000000u + id);
        add<Fixture>(id, fixture);
    }
    auto group = std::make_shared<Group>();
    group->setUserNumber(3);
    // One group with two member groups and a fixture. The member groups 4 and 9 are not stored in
    // the project, and the use is recorded all the same.
    group->insertKey(FixOrGroupKey::makeGroup(4));
    group->insertKey(FixOrGroupKey::makeGroup(9));
    group->insertKey(FixOrGroupKey::makeFixture(3));
    add<Group>(10, group);
    auto defaultGroup = std::make_shared<Group>();
    defaultGroup->setUserNumber(8);
    defaultGroup->setDefaultGroup(washKey);
    add<Group>(11, defaultGroup);
    auto scene = std::make_shared<StaticScene>();
    add<StaticScene>(2, scene);
    activate();

    EXPECT_EQ(record<FixtureUsage>()->userNumbers.usedCount, 2u);
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(12), 3u);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x4142000004u), 4u);
    EXPECT_EQ(UsageTracker::getFixtureModelId(washKey.getWord()), 1u);
    EXPECT_EQ(record<FixtureModelUsage>()->models.size(), 2u);
    EXPECT_EQ(UsageTracker::getUsers(34, 1, 2), (IdSet{3, 4}));
    // Reads as: which objects of array 5, the groups, use group 4. Group 10 does, through its
    // member key.
    EXPECT_EQ(UsageTracker::getUsers(5, 4, 5), (IdSet{10}));
    EXPECT_EQ(UsageTracker::getUsers(5, 9, 5), (IdSet{10}));
    EXPECT_EQ(record<GroupUsage>()->users.size(), 2u); // the fixture member is no group use
    EXPECT_EQ(UsageTracker::getDefaultGroupOfFixtureModel(washKey.getWord()), 11u);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(5, 3));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(5, 8)); // a default group keeps no number
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(6), 1u); // one static scene

    // A second model entry under an id already present is refused.
    edit([] {
        // The copy carries another key but the object id of a recorded model, so it is the id that
        // leads to the refusal.
        FixtureModel again = *modelWithKey(spotKey);
        again.setObjectId(1);
        UsageTracker::addFixtureModel(again);
    });
    EXPECT_EQ(record<FixtureModelUsage>()->models.size(), 2u);
}

TEST_F(RecordsTest, AFixtureIsRecordedAndRemovedWithEverythingItHolds)
{
    activate();
    // These fixtures are handed straight to the tracker and are not stored in the database, so
    // they need their object ids set by hand.
    Fixture dali;
    dali.setObjectId(5);
    dali.setUserId(UserObjectId(21, {}));
    dali.setModelId(2);
    dali.setDaliColourKind(1);
    dali.addRdmUid(0x10);
    dali.addRdmUid(0x11);
    Fixture other;
    other.setObjectId(6);
    other.setUserId(UserObjectId(22, {}));
    other.setModelId(2);
    other.addRdmUid(0x11); // later: the UID moves to this fixture
    edit([&] {
        UsageTracker::addFixture(dali);
        UsageTracker::addFixture(other);
    });
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(21), 5u);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x10), 5u);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x11), 6u);
    EXPECT_EQ(UsageTracker::getUsers(34, 2, 2), (IdSet{5, 6}));
    // Just the first fixture has a DALI colour kind, and so the use disappears with it below.
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(5), 1u);

    // The removed fixture still lists UID 0x11, which has since passed to fixture 6. Removal must
    // compare the holder before it erases a UID.
    edit([&] { UsageTracker::removeFixture(dali); });
    EXPECT_TRUE(UsageTracker::isUserNumberFree(2, 21));
    EXPECT_EQ(UsageTracker::getUserNumberOfFixture(5), NoId);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x10), NoId);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x11), 6u); // the other fixture keeps it
    EXPECT_EQ(UsageTracker::getUsers(34, 2, 2), (IdSet{6}));
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(5));
}

TEST_F(RecordsTest, IndexEntriesGoOnlyWithTheirHolder)
{
    activate();
    edit([] {
        // Two supplies with one address are both remembered, and the address stays in use until
        // the second one is removed. Address 0 is not recorded at all.
        UsageTracker::setKinetPowerSupplyEntry(0x0A000001, 1, true);
        UsageTracker::setKinetPowerSupplyEntry(0x0A000001, 2, true); // both supplies hold it
        UsageTracker::setKinetPowerSupplyEntry(0, 3, true);
        // Removing one of two supplies of an address frees nothing.
        UsageTracker::setKinetPowerSupplyEntry(0x0A000001, 1, false);
    });
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyUsed(0x0A000001));
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0));
    edit([] { UsageTracker::setKinetPowerSupplyEntry(0x0A000001, 2, false); });
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0x0A000001));
    // Whichever of two supplies leaves the address first, the other keeps it.
    edit([] {
        UsageTracker::setKinetPowerSupplyEntry(0x0A000002, 4, true);
        UsageTracker::setKinetPowerSupplyEntry(0x0A000002, 5, true);
        UsageTracker::setKinetPowerSupplyEntry(0x0A000002, 5, false);
    });
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyUsed(0x0A000002));
    // The supply added first is still found after the later one has gone, so adding the later one
    // did not overwrite it.
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000002), 4u);

    FixtureUsage fixtures;
    // A UID has a single holder, the latest to be set. Erasing it for fixture 3 does nothing,
    // because fixture 4 holds it by then.
    fixtures.setRdmUid(77, 3);
    fixtures.setRdmUid(77, 4);
    fixtures.eraseRdmUid(77, 3);
    EXPECT_EQ(fixtures.fixtureOfRdmUid(77), 4u);
    fixtures.eraseRdmUid(77, 4);
    EXPECT_EQ(fixtures.fixtureOfRdmUid(77), NoId);

    RemoteDeviceUsage devices;
    devices.deviceByAddress[{105, 2}] = 6;
    // The address belongs to device 6, so an erase on behalf of device 5 leaves it in place.
    devices.eraseAddress({105, 2}, 5);
    EXPECT_EQ(devices.deviceByAddress.size(), 1u);
    devices.eraseAddress({105, 2}, 6);
    EXPECT_TRUE(devices.deviceByAddress.empty());
}

TEST_F(RecordsTest, RemovingADaysOfWeekTagHandsItsWeekdaysToAnotherThatSelectsThem)
{
    TagUsage tags;
    // Bit n of the mask stands for weekday n, counted from Sunday as 0. Tag 3 takes days 0 and 1,
    // then tag 5 takes over day 1, since the latest tag to select a day gets it.
    tags.setDaysOfWeekTag(3, 0b0000011); // Sunday, Monday
    tags.setDaysOfWeekTag(5, 0b0000010); // Monday
    EXPECT_EQ(tags.daysOfWeekTags[1], 5);
    // The caller passes the remaining tags with their masks, as the table remembers just one tag
    // for each day. Tag 3 also selects Monday and gets it back. With an empty list the day returns
    // to -1.
    tags.removeDaysOfWeekTag(5, {{3, 0b0000011}});
    EXPECT_EQ(tags.daysOfWeekTags[0], 3);
    EXPECT_EQ(tags.daysOfWeekTags[1], 3);
    tags.removeDaysOfWeekTag(3, {});
    EXPECT_EQ(tags.daysOfWeekTags[1], -1);
}

TEST_F(RecordsTest, TagsAndTagSetsAtActivation)
{
    auto tagSet = std::make_shared<TagSet>();
    tagSet->setUserNumber(2);
    tagSet->insertTag(4);
    tagSet->insertTag(6);
    add<TagSet>(1, tagSet);
    auto plain = std::make_shared<Tag>();
    plain->setUserNumber(1);
    add<Tag>(4, plain);
    auto days = std::make_shared<DaysOfWeekTag>();
    days->setUserNumber(2);
    days->setDays({1, 2}, true);
    add<Tag>(6, days);
    activate();
    EXPECT_EQ(UsageTracker::getTagSetOfTag(6), 1u);
    // Tag numbers are checked within a tag set, given as the third argument: tag 6 has number 2 in
    // set 1, and 3 is free there.
    EXPECT_FALSE(UsageTracker::isUserNumberFree(47, 2, 1));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(47, 3, 1));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(46, 2));
    const auto tags = record<TagUsage>();
    EXPECT_EQ(tags->daysOfWeekTags[1], 6);
    EXPECT_EQ(tags->daysOfWeekTags[2], 6);
    EXPECT_EQ(tags->daysOfWeekTags[0], -1);
    // No scene here carries tag 4, but activation still makes an entry for it.
    EXPECT_EQ(tags->objectsUsingTag.count(4), 1u);
}

} // namespace RecordsTestFile

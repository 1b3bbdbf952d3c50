/*
 * Checks the objects and proxy models through which a QML theme sees spaces, groups, scenes, tags
 * and tag sets. The fixture holds the runtime models; a test fills them first and then builds the
 * proxies, because spaces and groups added later get no object. Reads go from a wrapper to its
 * runtime object, while intensity writes end as text lines in the sent list of RecordingComms.
 * Some tests load a theme by name, let it look up, hold or misuse the objects, and read the
 * outcome from its properties.
 */
#include "qml_test_engine.h"
#include "recording_comms.h"

#include "support/wait_until.h"
#include "touch/active_tag_lookup.h"
#include "touch/group_object_model.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/touch_group.h"
#include "touch/touch_space.h"
#include "touch/v1/qml_group.h"
#include "touch/v1/qml_group_object_model.h"
#include "touch/v1/qml_scene.h"
#include "touch/v1/qml_scene_object_model.h"
#include "touch/v1/qml_space.h"
#include "touch/v1/qml_space_object_model.h"
#include "touch/v1/qml_tag.h"
#include "touch/v1/qml_tag_object_model.h"
#include "touch/v1/qml_tag_set.h"
#include "touch/v1/qml_tag_set_object_model.h"
#include "touch/v1/qml_types.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace QmlSpaceGroupObjectsTestFile {

using namespace Touch;
using TouchTest::RecordingComms;

// The child ids 8 and 9 and the scenes 21 and 22 are the same in every record, whatever the user
// number. An empty name becomes one made from the number, so 5 gives "Space 5".
ProjectData::Space spaceRecord(std::uint32_t userNumber, QString name = {})
{
    ProjectData::Space record;
    record.userNumber = userNumber;
    record.name = name.isEmpty() ? QStringLiteral("Space %1").arg(userNumber) : name;
    record.childSpaceIds = {8, 9};
    record.scenes = {{21, {1, QStringLiteral("Day")}}, {22, {2, QStringLiteral("Night")}}};
    return record;
}

// The name comes from the user number, not from the id the group is added under: group 5 with user
// number 2 is "Group 2".
ProjectData::Group groupRecord(std::uint32_t userNumber)
{
    return {userNumber, QStringLiteral("Group %1").arg(userNumber), 0x102030};
}

// The four addresses are taken from the space and carry no ownership, so the space has to live as
// long as the wrapper uses them. In these tests the fixture's model, which is destroyed after a
// test's local wrappers, keeps it.
std::unique_ptr<V1::QmlSpace> wrap(const std::shared_ptr<Space>& space)
{
    return std::make_unique<V1::QmlSpace>(space, &space->getIntensityMaster(), &space->getIntensityOverride(),
                                          &space->getColourOverride(), &space->getColourTemperatureOverride(),
                                          nullptr);
}

// The runtime's models as the project loader fills them.
class QmlSpaceAndGroupObjects : public ::testing::Test
{
protected:
    // Runs before a test adds its objects. Spaces and groups share one recorder, so its list shows
    // the messages of both in the order they were sent.
    void SetUp() override
    {
        spaces.setCommsInterface(comms);
        groups.setCommsInterface(comms);
    }

    // The order of these members matters: the active tags are built from the parent tag sets, and
    // the two tag models from those lookups. Members are initialised from top to bottom.
    std::shared_ptr<RecordingComms> comms = std::make_shared<RecordingComms>();
    std::shared_ptr<ParentTagSetLookup> parentTagSets = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> activeTags = std::make_shared<ActiveTagLookup>(parentTagSets);
    GroupObjectModel groups;
    SceneObjectModel scenes;
    SpaceObjectModel spaces;
    TagObjectModel tags{parentTagSets, activeTags};
    TagSetObjectModel tagSets{activeTags};
};

TEST_F(QmlSpaceAndGroupObjects, ObjectsAThemeCreatesReadTheirFallbacksAndIgnoreWrites)
{
    TestSupport::QmlTestEngine qml;
    // The types have to be registered before the load, because the theme creates them by name.
    ASSERT_TRUE(V1::registerQmlTypes());
    const auto theme = qml.load(QStringLiteral("CreatedObjects"));
    ASSERT_TRUE(theme);
    const QVariantMap read = theme->property("read").toMap();
    // 4294967295 is the largest 32-bit unsigned value and stands for no id. It does not fit an
    // int, so it is read as a double, the form a script number has.
    EXPECT_EQ(read.value("spaceId").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("userNumber").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("parentSpace").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("name").toString(), "Invalid Space");
    EXPECT_EQ(read.value("master").toDouble(), 1.0);
    // An override of -1 means that none is set, while the master above falls back to full
    // intensity, 1.
    EXPECT_EQ(read.value("intensity").toDouble(), -1.0);
    EXPECT_EQ(read.value("lists").toInt(), 0);
    EXPECT_FALSE(read.value("flags").toBool());
    EXPECT_EQ(read.value("options").toInt(), 0);
    EXPECT_TRUE(read.value("overrideObjects").toBool());
    // The theme's writes to objects with no runtime object behind them are dropped without a
    // change signal.
    EXPECT_EQ(theme->property("changes").toInt(), 0);
    // A group alone has no invented name.
    EXPECT_EQ(read.value("groupName").toString(), QString());
    EXPECT_EQ(read.value("groupId").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("groupIntensity").toDouble(), -1.0);
    EXPECT_EQ(read.value("sceneName").toString(), "Invalid Scene");
    EXPECT_EQ(read.value("sceneNumber").toInt(), -1);
    EXPECT_EQ(read.value("sceneState").toInt(), 5);
    EXPECT_EQ(read.value("tagName").toString(), "Invalid Tag");
    EXPECT_FALSE(read.value("tagActive").toBool());
    EXPECT_EQ(read.value("tagSetName").toString(), "Invalid TagSet");
    EXPECT_EQ(read.value("tagSetId").toDouble(), 4294967295.0);
}

TEST_F(QmlSpaceAndGroupObjects, SpacesForwardTheirRuntimeSpaceAndMaskOptions)
{
    // The id 3 and the user number 4 differ on purpose, so that a wrapper mixing them up would
    // fail the checks below.
    spaces.addSpace(3, spaceRecord(4, QStringLiteral("Foyer")), NoId,
                    {{PageTemplateType::SceneRecall, 7}, {PageTemplateType::IntensityMaster, 2}});
    spaces.addSpace(8, spaceRecord(5), 3, {});
    const auto wrapper = wrap(spaces.findSpace(3));
    EXPECT_EQ(wrapper->spaceId(), 3u);
    EXPECT_EQ(wrapper->userNumber(), 4u);
    EXPECT_EQ(wrapper->name(), "Foyer");
    EXPECT_EQ(wrapper->sceneIds(), (QList<int>{21, 22}));
    EXPECT_EQ(wrapper->childSpaces(), (QList<int>{8, 9}));
    // A space without a parent has just itself in its list of siblings.
    EXPECT_EQ(wrapper->siblingSpaces(), QList<int>{3});
    EXPECT_FALSE(wrapper->hasParent());
    EXPECT_EQ(wrapper->parentSpace(), NoId);
    EXPECT_TRUE(wrapper->isSceneRecallAvailable());
    EXPECT_TRUE(wrapper->isIntensityMasterAvailable());
    EXPECT_FALSE(wrapper->isIntensityOverrideAvailable());
    EXPECT_FALSE(wrapper->isColourOverrideAvailable());
    EXPECT_TRUE(wrapper->hasAnyPageTemplate());
    // Option bits the page does not know are masked out: 7 is binary 111, and 3 is what is left
    // once the third bit is gone.
    EXPECT_EQ(wrapper->sceneRecallOptions().toInt(), 3);
    EXPECT_EQ(wrapper->intensityMasterOptions(), V1::PageTemplateOption::IntensityMasterAlwaysShowMaster);
    // A page the space does not have reads as no options.
    EXPECT_EQ(wrapper->colourOverrideOptions().toInt(), 0);

    const auto child = wrap(spaces.findSpace(8));
    EXPECT_TRUE(child->hasParent());
    EXPECT_EQ(child->parentSpace(), 3u);
    // Siblings are the parent's list of child ids. Space 8 is therefore in its own list, and 9 is
    // there although no such space was added.
    EXPECT_EQ(child->siblingSpaces(), (QList<int>{8, 9}));
}

TEST_F(QmlSpaceAndGroupObjects, IntensityWritesAreLocalChangesAndReportsReachTheTheme)
{
    spaces.addSpace(3, spaceRecord(4), NoId, {{PageTemplateType::IntensityOverride, 0}});
    const auto space = spaces.findSpace(3);
    const auto wrapper = wrap(space);
    QSignalSpy overrides(wrapper.get(), &V1::QmlSpace::intensityOverrideChanged);
    QSignalSpy masters(wrapper.get(), &V1::QmlSpace::intensityMasterChanged);

    // -1 is already the value, so there is no signal and no message; the list checked below starts
    // with 0.5.
    wrapper->setIntensityOverride(-1.0);
    EXPECT_EQ(overrides.count(), 0);
    wrapper->setIntensityOverride(0.5);
    ASSERT_EQ(overrides.count(), 1);
    EXPECT_EQ(overrides.at(0).at(0).toDouble(), 0.5);
    EXPECT_EQ(wrapper->intensityOverride(), 0.5);
    wrapper->setIntensityMaster(0.75);
    ASSERT_EQ(masters.count(), 1);
    // Each of the two local changes gives one message, in the order they were made, naming the
    // space by its id 3 and not by its user number 4.
    EXPECT_EQ(comms->sent, (QStringList{"space 3 intensity 0.5", "space 3 master 0.75"}));

    // NaN never equals anything, itself included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    wrapper->setIntensityOverride(nan);
    // A check for equal values cannot filter NaN, so the repeated write is announced too: one
    // signal from 0.5 and two from NaN make three.
    wrapper->setIntensityOverride(nan);
    EXPECT_EQ(overrides.count(), 3);

    // The station's report shows once the theme's own change stops holding.
    space->getIntensityMaster().remote().setRemoteValue(0.2);
    // The master was changed locally just before, so the report is held back for a while and has
    // to be waited for, here for at most three seconds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return masters.count() == 2; }, 3000));
    EXPECT_EQ(masters.at(1).at(0).toDouble(), 0.2);
    EXPECT_EQ(wrapper->intensityMaster(), 0.2);
}

TEST_F(QmlSpaceAndGroupObjects, GroupsForwardTheirRuntimeGroupAndSendTheirOverride)
{
    groups.addGroup(5, groupRecord(2), 3, {{PageTemplateType::ColourOverride, 0}});
    // Built after the group is added, since the proxy makes its group objects when it is
    // constructed.
    const V1::QmlGroupObjectModel proxy(&groups);
    // The object belongs to the proxy, so a reference is taken and the proxy has to outlive it.
    V1::QmlGroup& wrapper = *proxy.groupObject(5);
    EXPECT_EQ(wrapper.groupId(), 5u);
    EXPECT_EQ(wrapper.userNumber(), 2u);
    EXPECT_EQ(wrapper.name(), "Group 2");
    EXPECT_EQ(wrapper.parentSpace(), 3u);
    EXPECT_TRUE(wrapper.isColourOverrideAvailable());
    EXPECT_FALSE(wrapper.isIntensityOverrideAvailable());
    EXPECT_FALSE(wrapper.isColourTemperatureOverrideAvailable());
    EXPECT_TRUE(wrapper.hasAnyPageTemplate());
    QSignalSpy changes(&wrapper, &V1::QmlGroup::intensityOverrideChanged);
    wrapper.setIntensityOverride(0.4);
    // The same value again is neither announced nor sent, hence one signal and one message.
    wrapper.setIntensityOverride(0.4);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(comms->sent, QStringList{"group 5 intensity 0.4"});
    // With no QObject parent, the colour object's lifetime does not hang on the parent and child
    // tree.
    EXPECT_EQ(wrapper.colourOverride()->parent(), nullptr);
}

TEST_F(QmlSpaceAndGroupObjects, RoleNamesAreTheThemesNotTheSources)
{
    const V1::QmlGroupObjectModel groupProxy(&groups);
    const V1::QmlSpaceObjectModel spaceProxy(&spaces);
    const QHash<int, QByteArray> groupNames = groupProxy.roleNames();
    const QHash<int, QByteArray> spaceNames = spaceProxy.roleNames();
    // The numbers are checked along with the names because the two models differ: 259 is the name
    // of a group but the sort number of a space.
    const std::vector<std::pair<int, QByteArray>> expectedGroups{
        {0, "display"}, {257, "groupId"}, {258, "userNumber"}, {259, "name"}, {260, "colour"},
        {261, "intensityOverrideAvailable"}, {262, "colourTemperatureOverrideAvailable"},
        {263, "colourOverrideAvailable"}};
    // The role is streamed into the failure message, as the loop would otherwise not show which
    // entry was wrong.
    for (const auto& [role, name] : expectedGroups)
        EXPECT_EQ(groupNames.value(role), name) << role;
    const std::vector<std::pair<int, QByteArray>> expectedSpaces{
        {0, "display"}, {257, "spaceId"}, {258, "userNumber"}, {259, "sortNumber"}, {260, "name"},
        {261, "childSpaces"}, {262, "sceneIds"}, {263, "colour"}, {264, "sceneRecallAvailable"},
        {265, "intensityMasterAvailable"}, {266, "intensityOverrideAvailable"},
        {267, "colourTemperatureOverrideAvailable"}, {268, "colourOverrideAvailable"}};
    for (const auto& [role, name] : expectedSpaces)
        EXPECT_EQ(spaceNames.value(role), name) << role;
    EXPECT_EQ(spaceProxy.objectIdRole(), 257);
    EXPECT_EQ(groupProxy.objectIdRole(), 257);
}

TEST_F(QmlSpaceAndGroupObjects, TwoSpacesWithOneIdGiveOneObjectTheFirst)
{
    spaces.addSpace(3, spaceRecord(1, QStringLiteral("First")), NoId, {});
    spaces.addSpace(3, spaceRecord(2, QStringLiteral("Second")), NoId, {});
    spaces.addSpace(4, spaceRecord(3), NoId, {});
    V1::QmlSpaceObjectModel proxy(&spaces);
    // The first space added under an id wins. The wrapper holds the same runtime space that
    // findSpace returns, so theme and runtime agree on which one is meant.
    ASSERT_NE(proxy.spaceObject(3), nullptr);
    EXPECT_EQ(proxy.spaceObject(3)->name(), "First");
    EXPECT_EQ(proxy.spaceObject(3)->space(), spaces.findSpace(3).get());
    // The proxy counts two rows for three added spaces: the second space with id 3 has no row, and
    // row 1 is space 4.
    EXPECT_EQ(proxy.count(), 2);
    EXPECT_EQ(proxy.index(1, 0).data(SpaceObjectModel::SpaceIdRole).toUInt(), 4u);
    // An unknown id gives an invalid value to the theme, while the C++ lookup returns null.
    EXPECT_FALSE(proxy.getSpaceObject(9).isValid());

    // The source is fixed: a theme assigning another one changes nothing.
    SpaceObjectModel other;
    // The other model is empty, so the two rows counted below can come from the first source
    // alone.
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &spaces);
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST_F(QmlSpaceAndGroupObjects, SpacesAndGroupsAddedLaterHaveNoObject)
{
    const V1::QmlSpaceObjectModel spaceProxy(&spaces);
    const V1::QmlGroupObjectModel groupProxy(&groups);
    spaces.addSpace(1, spaceRecord(1), NoId, {});
    groups.addGroup(2, groupRecord(1), 1, {});
    // The row does come through from the source, but no object was made for it. Code that goes
    // from a row to its object has to allow for null.
    EXPECT_EQ(spaceProxy.rowCount(), 1);
    EXPECT_EQ(spaceProxy.spaceObject(1), nullptr);
    EXPECT_EQ(groupProxy.groupObject(2), nullptr);
    EXPECT_FALSE(groupProxy.getGroup(2).isValid());
}

TEST_F(QmlSpaceAndGroupObjects, GroupLookupsBySpaceAndPageTemplates)
{
    const std::vector<PageTemplateEntry> templated{{PageTemplateType::IntensityOverride, 0}};
    // The groups of space 3 are added as 7, 2 and 1, so the expected 1, 2, 7 shows that the ids
    // come back sorted.
    groups.addGroup(7, groupRecord(1), 3, templated);
    groups.addGroup(2, groupRecord(2), 3, templated);
    groups.addGroup(5, groupRecord(3), 4, {});
    groups.addGroup(9, groupRecord(4), 6, templated);
    groups.addGroup(1, groupRecord(5), 3, {});
    const V1::QmlGroupObjectModel proxy(&groups);

    QList<int> spacesWithPages = proxy.getSpaceIdsWithGroupTemplatePage();
    // Sorted by the test, so that it does not depend on the order in which the spaces are
    // returned.
    std::sort(spacesWithPages.begin(), spacesWithPages.end());
    // Space 3 has two groups with pages and appears once. Space 4 is left out because its group
    // has no page.
    EXPECT_EQ(spacesWithPages, (QList<int>{3, 6}));
    EXPECT_EQ(proxy.groupIdsOfSpace(3), (QList<int>{1, 2, 7}));
    EXPECT_EQ(proxy.groupIdsOfSpace(8), QList<int>());
    EXPECT_EQ(proxy.getGroup(7).value<V1::QmlGroup*>(), proxy.groupObject(7));
}

TEST_F(QmlSpaceAndGroupObjects, AThemeLooksUpAndDrivesSpacesAndGroups)
{
    spaces.addSpace(3, spaceRecord(1, QStringLiteral("Hall")), NoId, {{PageTemplateType::SceneRecall, 2}});
    groups.addGroup(4, groupRecord(1), 3, {{PageTemplateType::IntensityOverride, 0}});
    groups.addGroup(6, groupRecord(2), 3, {{PageTemplateType::ColourOverride, 0}});
    V1::QmlGroupObjectModel groupProxy(&groups);
    V1::QmlSpaceObjectModel spaceProxy(&spaces);

    // The engine is declared after the proxies and so is destroyed before them; the context keeps
    // bare pointers to both.
    TestSupport::QmlTestEngine qml;
    QQmlContext context(qml.rootContext());
    context.setContextProperties({{QStringLiteral("groupModel"), QVariant::fromValue<QObject*>(&groupProxy)},
                                  {QStringLiteral("spaceModel"), QVariant::fromValue<QObject*>(&spaceProxy)}});
    const auto theme = qml.load(QStringLiteral("ObjectLookups"), &context);
    ASSERT_TRUE(theme);
    const QVariantMap read = theme->property("read").toMap();
    EXPECT_TRUE(read.value("missingGroup").toBool());
    EXPECT_TRUE(read.value("missingSpace").toBool());
    EXPECT_EQ(read.value("group").toString(), "Group 1");
    EXPECT_EQ(read.value("groupSpace").toUInt(), 3u);
    EXPECT_EQ(read.value("space").toString(), "Hall");
    EXPECT_EQ(read.value("sceneIds").toString(), "21,22");
    EXPECT_EQ(read.value("options").toInt(), 2);
    EXPECT_TRUE(read.value("showOffScene").toBool());
    EXPECT_EQ(read.value("intensity").toDouble(), 0.5);
    EXPECT_EQ(read.value("spaceCount").toInt(), 1);
    // Two groups of space 3 have pages: the space is listed once.
    EXPECT_EQ(read.value("spacesWithPages").toString(), "3");
    EXPECT_EQ(read.value("idRole").toInt(), 257);
    // The theme's own write of 0.5 while loading is the one message sent; its lookups and reads
    // send nothing.
    EXPECT_EQ(comms->sent, QStringList{"space 3 intensity 0.5"});

    // The master was not changed locally here, so the report is shown at once and the count is
    // checked without waiting.
    spaces.findSpace(3)->getIntensityMaster().remote().setRemoteValue(0.3);
    EXPECT_EQ(theme->property("masterChanges").toInt(), 1);
}

// Whatever a theme does with the objects it is handed, the garbage collector
// never deletes one: the models made them and delete them themselves.
TEST_F(QmlSpaceAndGroupObjects, GarbageCollectionNeverDeletesTheModelsObjects)
{
    spaces.addSpace(3, spaceRecord(1), NoId, {});
    groups.addGroup(4, groupRecord(1), 3, {});
    scenes.addScene(21, {1, QStringLiteral("Day")}, 3);
    ProjectData::TagSet tagSet;
    tagSet.id = 10;
    tagSet.name = QStringLiteral("Set");
    tagSets.setTagSets({tagSet});
    tags.addTag({100, QStringLiteral("Open"), 1});
    V1::QmlGroupObjectModel groupProxy(&groups);
    V1::QmlSceneObjectModel sceneProxy(&scenes);
    V1::QmlSpaceObjectModel spaceProxy(&spaces);
    V1::QmlTagObjectModel tagProxy(&tags);
    V1::QmlTagSetObjectModel tagSetProxy(&tagSets);
    // A QPointer turns null when its object is deleted, so a deletion can be seen without touching
    // freed memory. The list also includes colour objects that are reached through a space and a
    // group.
    const std::vector<QPointer<QObject>> objects{
        spaceProxy.spaceObject(3), groupProxy.groupObject(4), sceneProxy.sceneObject(0), tagProxy.tagObject(100),
        tagSetProxy.tagSetObject(10), spaceProxy.spaceObject(3)->colourOverride(),
        groupProxy.groupObject(4)->colourTemperatureOverride()};

    TestSupport::QmlTestEngine qml;
    QQmlContext context(qml.rootContext());
    context.setContextProperties({{QStringLiteral("groupModel"), QVariant::fromValue<QObject*>(&groupProxy)},
                                  {QStringLiteral("sceneModel"), QVariant::fromValue<QObject*>(&sceneProxy)},
                                  {QStringLiteral("spaceModel"), QVariant::fromValue<QObject*>(&spaceProxy)},
                                  {QStringLiteral("tagModel"), QVariant::fromValue<QObject*>(&tagProxy)},
                                  {QStringLiteral("tagSetModel"), QVariant::fromValue<QObject*>(&tagSetProxy)}});
    auto theme = qml.load(QStringLiteral("HeldObjects"), &context);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->property("names").toString(), "Space 1,Group 1,Open,Set,-,-,Day,Open");
    // The theme goes first, so that its script no longer refers to the objects. While it still
    // did, the collector would spare them anyway and the test would prove nothing.
    theme.reset();
    qml.collectGarbage();
    for (const QPointer<QObject>& object : objects)
        EXPECT_TRUE(object);
    // The objects are also read after the collection, to show that they still work and do not
    // merely exist.
    EXPECT_EQ(spaceProxy.spaceObject(3)->name(), "Space 1");
    EXPECT_EQ(sceneProxy.sceneObject(0)->name(), "Day");
}

TEST_F(QmlSpaceAndGroupObjects, WrongTypesWrittenByAThemeNeverCrash)
{
    spaces.addSpace(3, spaceRecord(1, QStringLiteral("Foyer")), NoId, {});
    // Declared before the engine and the context, so the wrapper is still there while they are
    // being torn down.
    const auto wrapper = wrap(spaces.findSpace(3));
    TestSupport::QmlTestEngine qml;
    QQmlContext context(qml.rootContext());
    context.setContextProperty(QStringLiteral("space"), wrapper.get());
    const auto theme = qml.load(QStringLiteral("WrongWrites"), &context);
    ASSERT_TRUE(theme);
    // Read-only properties and intensities given text or an object refuse
    // the write with an error the theme can catch.
    EXPECT_EQ(theme->property("failures").toInt(), 7);
    // The refused writes leave the starting values in place: master 1, and -1 for no override.
    EXPECT_EQ(wrapper->intensityMaster(), 1.0);
    EXPECT_EQ(wrapper->intensityOverride(), -1.0);
    // A refused write stops before the comms, so nothing reaches the station either.
    EXPECT_TRUE(comms->sent.isEmpty());
    EXPECT_EQ(wrapper->spaceId(), 3u);
    EXPECT_EQ(wrapper->name(), "Foyer");
    EXPECT_EQ(wrapper->sceneRecallOptions().toInt(), 0);
    EXPECT_EQ(wrapper->sceneIds(), (QList<int>{21, 22}));
    EXPECT_NE(wrapper->colourOverride(), nullptr);
}

} // namespace QmlSpaceGroupObjectsTestFile

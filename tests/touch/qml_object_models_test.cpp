#include "recording_comms.h"

#include "touch/active_tag_lookup.h"
#include "touch/group_object_model.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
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

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using namespace Touch;

ProjectData::Space spaceRecord(std::uint32_t userNumber, QString name = {})
{
    ProjectData::Space record;
    record.userNumber = userNumber;
    record.name = name.isEmpty() ? QStringLiteral("Space %1").arg(userNumber) : name;
    return record;
}

ProjectData::Group groupRecord(std::uint32_t userNumber)
{
    return {userNumber, QStringLiteral("Group %1").arg(userNumber), 0x102030};
}

std::vector<ProjectData::TagSet> tagSetRecords(int count)
{
    std::vector<ProjectData::TagSet> records;
    for (int i = 1; i <= count; ++i) {
        ProjectData::TagSet record;
        record.id = static_cast<TagSetId>(10 * i);
        record.userNumber = static_cast<std::uint32_t>(i);
        record.name = QStringLiteral("Set %1").arg(i);
        records.push_back(record);
    }
    return records;
}

// The runtime's models as the project loader fills them, with the five
// proxies a theme's context builds over them.
class QmlObjectModels : public ::testing::Test
{
protected:
    std::shared_ptr<ParentTagSetLookup> parentTagSets = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> activeTags = std::make_shared<ActiveTagLookup>(parentTagSets);
    GroupObjectModel groups;
    SceneObjectModel scenes;
    SpaceObjectModel spaces;
    TagObjectModel tags{parentTagSets, activeTags};
    TagSetObjectModel tagSets{activeTags};
};

TEST_F(QmlObjectModels, RoleNamesAreTheThemesWhateverTheSourceNames)
{
    const V1::QmlGroupObjectModel groupProxy(&groups);
    const V1::QmlSceneObjectModel sceneProxy(&scenes);
    const V1::QmlSpaceObjectModel spaceProxy(&spaces);
    const V1::QmlTagObjectModel tagProxy(&tags);
    const V1::QmlTagSetObjectModel tagSetProxy(&tagSets);

    auto named = [](const QHash<int, QByteArray>& names, std::initializer_list<std::pair<int, const char*>> expected) {
        for (const auto& [role, name] : expected) {
            if (names.value(role) != name)
                return ::testing::AssertionFailure() << role << " is " << names.value(role).constData();
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(named(groupProxy.roleNames(), {{257, "groupId"}, {258, "userNumber"}, {259, "name"}, {260, "colour"},
                                               {261, "intensityOverrideAvailable"},
                                               {262, "colourTemperatureOverrideAvailable"},
                                               {263, "colourOverrideAvailable"}, {0, "display"}}));
    EXPECT_TRUE(named(sceneProxy.roleNames(), {{257, "scene"}, {258, "name"}, {259, "number"}, {0, "display"}}));
    EXPECT_FALSE(sceneProxy.roleNames().contains(260));
    EXPECT_TRUE(named(spaceProxy.roleNames(),
                      {{257, "spaceId"}, {258, "userNumber"}, {259, "sortNumber"}, {260, "name"},
                       {261, "childSpaces"}, {262, "sceneIds"}, {263, "colour"}, {264, "sceneRecallAvailable"},
                       {265, "intensityMasterAvailable"}, {266, "intensityOverrideAvailable"},
                       {267, "colourTemperatureOverrideAvailable"}, {268, "colourOverrideAvailable"}}));
    EXPECT_TRUE(named(tagProxy.roleNames(), {{256, "tagId"}, {257, "tag"}, {258, "tagSet"}, {0, "display"}}));
    EXPECT_FALSE(tagProxy.roleNames().contains(259));
    EXPECT_TRUE(named(tagSetProxy.roleNames(),
                      {{257, "tagSetId"}, {258, "tagSet"}, {259, "activeTagId"}, {260, "colour"}, {0, "display"}}));
    EXPECT_FALSE(tagSetProxy.roleNames().contains(261));
    EXPECT_FALSE(tagSetProxy.roleNames().contains(262));
    EXPECT_EQ(spaceProxy.objectIdRole(), 257);
    EXPECT_EQ(groupProxy.objectIdRole(), 257);
    EXPECT_EQ(tagSetProxy.objectIdRole(), 257);
}

TEST_F(QmlObjectModels, TheSourceIsFixedAtConstruction)
{
    spaces.addSpace(1, spaceRecord(1), NoId, {});
    V1::QmlSpaceObjectModel spaceProxy(&spaces);
    SpaceObjectModel other;
    spaceProxy.setSourceModel(&other);
    EXPECT_EQ(spaceProxy.sourceModel(), &spaces);
    EXPECT_EQ(spaceProxy.rowCount(), 1);
}

TEST_F(QmlObjectModels, TwoSpacesWithOneIdGiveOneObjectTheFirst)
{
    spaces.addSpace(3, spaceRecord(1, QStringLiteral("First")), NoId, {});
    spaces.addSpace(3, spaceRecord(2, QStringLiteral("Second")), NoId, {});
    spaces.addSpace(4, spaceRecord(3), NoId, {});
    const V1::QmlSpaceObjectModel proxy(&spaces);
    ASSERT_NE(proxy.spaceObject(3), nullptr);
    EXPECT_EQ(proxy.spaceObject(3)->name(), "First");
    EXPECT_EQ(proxy.spaceObject(3)->space(), spaces.findSpace(3).get());
    EXPECT_EQ(proxy.count(), 2);
    EXPECT_EQ(proxy.index(1, 0).data(V1::QmlSpaceObjectModel::SpaceIdRole).toUInt(), 4u);
    EXPECT_FALSE(proxy.getSpaceObject(9).isValid());
}

TEST_F(QmlObjectModels, SpacesAndGroupsAddedLaterHaveNoObject)
{
    const V1::QmlSpaceObjectModel spaceProxy(&spaces);
    const V1::QmlGroupObjectModel groupProxy(&groups);
    spaces.addSpace(1, spaceRecord(1), NoId, {});
    groups.addGroup(2, groupRecord(1), 1, {});
    EXPECT_EQ(spaceProxy.rowCount(), 1);
    EXPECT_EQ(spaceProxy.spaceObject(1), nullptr);
    EXPECT_EQ(groupProxy.groupObject(2), nullptr);
    EXPECT_FALSE(groupProxy.getGroup(2).isValid());
}

TEST_F(QmlObjectModels, GroupLookupsBySpaceAndPageTemplates)
{
    const std::vector<PageTemplateEntry> templated{{PageTemplateType::IntensityOverride, 0}};
    groups.addGroup(7, groupRecord(1), 3, templated);
    groups.addGroup(2, groupRecord(2), 3, templated);
    groups.addGroup(5, groupRecord(3), 4, {});
    groups.addGroup(9, groupRecord(4), 6, templated);
    groups.addGroup(1, groupRecord(5), 3, {});
    const V1::QmlGroupObjectModel proxy(&groups);

    QList<int> spacesWithPages = proxy.getSpaceIdsWithGroupTemplatePage();
    std::sort(spacesWithPages.begin(), spacesWithPages.end());
    EXPECT_EQ(spacesWithPages, (QList<int>{3, 6}));
    EXPECT_EQ(proxy.groupIdsOfSpace(3), (QList<int>{1, 2, 7}));
    EXPECT_EQ(proxy.groupIdsOfSpace(8), QList<int>());
    ASSERT_NE(proxy.groupObject(7), nullptr);
    EXPECT_EQ(proxy.groupObject(7)->name(), "Group 1");
    EXPECT_EQ(proxy.getGroup(7).value<V1::QmlGroup*>(), proxy.groupObject(7));
}

TEST_F(QmlObjectModels, TagSetCountFollowsEveryResetOnce)
{
    tagSets.setTagSets(tagSetRecords(5));
    V1::QmlTagSetObjectModel proxy(&tagSets);
    QSignalSpy counts(&proxy, &V1::QmlTagSetObjectModel::rowCountChanged);
    const QPointer<V1::QmlTagSet> before = proxy.tagSetObject(10);
    ASSERT_TRUE(before);

    tagSets.setTagSets(tagSetRecords(3));
    EXPECT_EQ(proxy.count(), 3);
    ASSERT_EQ(counts.count(), 1);
    EXPECT_EQ(counts.at(0).at(0).toInt(), 3);
    // Made anew for the new rows: the old object is gone, not left stale.
    EXPECT_FALSE(before);
    ASSERT_NE(proxy.tagSetObject(30), nullptr);
    EXPECT_EQ(proxy.tagSetObject(30)->name(), "Set 3");
    EXPECT_EQ(proxy.tagSetObject(40), nullptr);
    EXPECT_EQ(proxy.index(2, 0).data(V1::QmlTagSetObjectModel::TagSetRole).value<V1::QmlTagSet*>(),
              proxy.tagSetObject(30));
    EXPECT_FALSE(proxy.data(QModelIndex(), V1::QmlTagSetObjectModel::TagSetRole).isValid());
}

TEST_F(QmlObjectModels, TagsAddedOneByOneGetTheObjectsARebuildWouldGive)
{
    tagSets.setTagSets(tagSetRecords(1));
    parentTagSets->setTagSet(10, 100);
    tags.addTag({100, QStringLiteral("A"), 1});
    V1::QmlTagObjectModel proxy(&tags);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    const QPointer<V1::QmlTag> first = proxy.tagObject(100);

    tags.addTag({101, QStringLiteral("B"), 2});
    // The same id again: its first row keeps the object.
    tags.addTag({100, QStringLiteral("A again"), 3});
    EXPECT_EQ(first, proxy.tagObject(100));
    EXPECT_EQ(proxy.tagObject(100)->name(), "A");
    ASSERT_NE(proxy.tagObject(101), nullptr);
    EXPECT_EQ(proxy.index(1, 0).data(V1::QmlTagObjectModel::TagRole).value<V1::QmlTag*>(), proxy.tagObject(101));
    EXPECT_EQ(proxy.index(2, 0).data(V1::QmlTagObjectModel::TagRole).value<V1::QmlTag*>(), proxy.tagObject(100));
    EXPECT_EQ(proxy.getTagObject(101).value<V1::QmlTag*>(), proxy.tagObject(101));
    EXPECT_FALSE(proxy.getTagObject(555).isValid());
    EXPECT_EQ(proxy.index(0, 0).data(V1::QmlTagObjectModel::TagSetRole).toUInt(), 10u);

    // A fresh proxy over the same rows decides the same way.
    const V1::QmlTagObjectModel rebuilt(&tags);
    for (TagId id : {100u, 101u})
        EXPECT_EQ(rebuilt.tagObject(id)->name(), proxy.tagObject(id)->name());

    tags.clear();
    EXPECT_FALSE(first);
    EXPECT_EQ(proxy.tagObject(101), nullptr);
}

TEST_F(QmlObjectModels, ASceneModelThatGainsARowResetsTheProxyOnce)
{
    scenes.addScene(21, {1, QStringLiteral("Day")}, 1);
    V1::QmlSceneObjectModel proxy(&scenes);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);

    scenes.addScene(22, {2, QStringLiteral("Night")}, 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(proxy.rowCount(), 2);
    auto* added = proxy.index(1, 0).data(V1::QmlSceneObjectModel::SceneRole).value<V1::QmlScene*>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name(), "Night");
    EXPECT_EQ(added->scene(), scenes.getScene(22));
    EXPECT_EQ(proxy.index(1, 0).data(V1::QmlSceneObjectModel::NameRole).toString(), "Night");
    EXPECT_EQ(proxy.index(1, 0).data(260).toUInt(), 1u);

    scenes.setScenes({});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(proxy.sceneObject(0), nullptr);
}

TEST_F(QmlObjectModels, AThemeListsLooksUpAndDrivesTheObjects)
{
    const auto comms = std::make_shared<TouchTest::RecordingComms>();
    spaces.setCommsInterface(comms);
    spaces.addSpace(3, spaceRecord(1, QStringLiteral("Hall")), NoId, {{PageTemplateType::SceneRecall, 7}});
    groups.addGroup(4, groupRecord(1), 3, {{PageTemplateType::IntensityOverride, 0}});
    scenes.addScene(21, {1, QStringLiteral("Day")}, 3);
    QSignalSpy recalled(&scenes, &SceneObjectModel::sceneActivated);
    tagSets.setTagSets(tagSetRecords(2));
    parentTagSets->setTagSet(10, 100);
    tags.addTag({100, QStringLiteral("Open"), 1});

    V1::QmlGroupObjectModel groupProxy(&groups);
    V1::QmlSceneObjectModel sceneProxy(&scenes);
    V1::QmlSpaceObjectModel spaceProxy(&spaces);
    V1::QmlTagObjectModel tagProxy(&tags);
    V1::QmlTagSetObjectModel tagSetProxy(&tagSets);
    QQmlEngine engine;
    QQmlContext context(engine.rootContext());
    context.setContextProperties({{QStringLiteral("groupModel"), QVariant::fromValue<QObject*>(&groupProxy)},
                                  {QStringLiteral("sceneModel"), QVariant::fromValue<QObject*>(&sceneProxy)},
                                  {QStringLiteral("spaceModel"), QVariant::fromValue<QObject*>(&spaceProxy)},
                                  {QStringLiteral("tagModel"), QVariant::fromValue<QObject*>(&tagProxy)},
                                  {QStringLiteral("tagSetModel"), QVariant::fromValue<QObject*>(&tagSetProxy)}});
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Item {
    property var read: ({})
    property int sceneRows: scenesShown.count
    property int tagSetCount: tagSetModel.count
    property string sceneNames
    property string tagNames
    Repeater {
        id: scenesShown
        model: sceneModel
        delegate: Item { Component.onCompleted: sceneNames += model.scene.name + "/" + model.name + "/" + model.number }
    }
    Repeater {
        model: tagModel
        delegate: Item { Component.onCompleted: { tagNames += model.tag.name + "@" + model.tagSet; model.tag.activate() } }
    }
    function lookUp() {
        var space = spaceModel.getSpaceObject(3)
        space.intensityOverride = 0.5
        read = {
            missingGroup: groupModel.getGroup(99) === undefined,
            missingSpace: spaceModel.getSpaceObject(99) === undefined,
            missingTag: tagModel.getTagObject(99) === undefined,
            missingTagSet: tagSetModel.getTagSetObject(99) === undefined,
            group: groupModel.getGroup(4).name,
            space: space.name,
            options: space.sceneRecallOptions,
            tagSet: tagSetModel.getTagSetObject(20).name,
            spaceCount: spaceModel.count,
            spacesWithPages: groupModel.getSpaceIdsWithGroupTemplatePage().length,
            idRole: spaceModel.objectIdRole
        }
        sceneModel.sourceModel = null
    }
    Component.onCompleted: { lookUp(); scenesShown.itemAt(0) }
}
)",
                      QUrl(QStringLiteral("qrc:/test/Theme.qml")));
    std::unique_ptr<QObject> root(component.create(&context));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    const QVariantMap read = root->property("read").toMap();
    EXPECT_TRUE(read.value("missingGroup").toBool());
    EXPECT_TRUE(read.value("missingSpace").toBool());
    EXPECT_TRUE(read.value("missingTag").toBool());
    EXPECT_TRUE(read.value("missingTagSet").toBool());
    EXPECT_EQ(read.value("group").toString(), "Group 1");
    EXPECT_EQ(read.value("space").toString(), "Hall");
    EXPECT_EQ(read.value("options").toInt(), 3);
    EXPECT_EQ(read.value("tagSet").toString(), "Set 2");
    EXPECT_EQ(read.value("spaceCount").toInt(), 1);
    EXPECT_EQ(read.value("spacesWithPages").toInt(), 1);
    EXPECT_EQ(read.value("idRole").toInt(), 257);
    EXPECT_EQ(root->property("sceneNames").toString(), "Day/Day/1");
    EXPECT_EQ(root->property("tagNames").toString(), "Open@10");
    EXPECT_EQ(root->property("tagSetCount").toInt(), 2);
    EXPECT_EQ(sceneProxy.sourceModel(), &scenes);
    EXPECT_EQ(comms->sent, QStringList{"space 3 intensity 0.5"});

    // A row the source gains shows once in the theme's view, not twice.
    scenes.addScene(22, {2, QStringLiteral("Night")}, 3);
    EXPECT_EQ(root->property("sceneRows").toInt(), 2);
    tagSets.setTagSets(tagSetRecords(3));
    EXPECT_EQ(root->property("tagSetCount").toInt(), 3);
}

// Whatever a theme does with the objects it was handed, the garbage collector
// must never delete one: the models own them and delete them themselves.
TEST_F(QmlObjectModels, GarbageCollectionNeverDeletesTheModelsObjects)
{
    spaces.addSpace(3, spaceRecord(1), NoId, {});
    groups.addGroup(4, groupRecord(1), 3, {});
    scenes.addScene(21, {1, QStringLiteral("Day")}, 3);
    tagSets.setTagSets(tagSetRecords(1));
    tags.addTag({100, QStringLiteral("Open"), 1});
    V1::QmlGroupObjectModel groupProxy(&groups);
    V1::QmlSceneObjectModel sceneProxy(&scenes);
    V1::QmlSpaceObjectModel spaceProxy(&spaces);
    V1::QmlTagObjectModel tagProxy(&tags);
    V1::QmlTagSetObjectModel tagSetProxy(&tagSets);
    const QPointer<QObject> objects[] = {spaceProxy.spaceObject(3), groupProxy.groupObject(4),
                                         sceneProxy.sceneObject(0), tagProxy.tagObject(100),
                                         tagSetProxy.tagSetObject(10), spaceProxy.spaceObject(3)->colourOverride(),
                                         groupProxy.groupObject(4)->colourTemperatureOverride()};

    QQmlEngine engine;
    QQmlContext context(engine.rootContext());
    context.setContextProperties({{QStringLiteral("groupModel"), QVariant::fromValue<QObject*>(&groupProxy)},
                                  {QStringLiteral("sceneModel"), QVariant::fromValue<QObject*>(&sceneProxy)},
                                  {QStringLiteral("spaceModel"), QVariant::fromValue<QObject*>(&spaceProxy)},
                                  {QStringLiteral("tagModel"), QVariant::fromValue<QObject*>(&tagProxy)},
                                  {QStringLiteral("tagSetModel"), QVariant::fromValue<QObject*>(&tagSetProxy)}});
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Item {
    property string names
    function touch() {
        var held = [spaceModel.getSpaceObject(3), groupModel.getGroup(4), tagModel.getTagObject(100),
                    tagSetModel.getTagSetObject(10), spaceModel.getSpaceObject(3).colourOverride,
                    groupModel.getGroup(4).colourTemperatureOverride,
                    sceneModel.data(sceneModel.index(0, 0), 257)]
        names = held.map(function(object) { return object.name === undefined ? "-" : object.name }).join(",")
    }
    Component.onCompleted: { touch(); gc() }
}
)",
                      QUrl(QStringLiteral("qrc:/test/Theme.qml")));
    std::unique_ptr<QObject> root(component.create(&context));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("names").toString(), "Space 1,Group 1,Open,Set 1,-,-,Day");
    root.reset();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject>& object : objects)
        EXPECT_TRUE(object);
    EXPECT_EQ(spaceProxy.spaceObject(3)->name(), "Space 1");
}

TEST_F(QmlObjectModels, SpacesReachQmlUnderTheirOwnTypeName)
{
    spaces.addSpace(3, spaceRecord(1), NoId, {});
    const QVariant space = spaces.getSpace(3);
    ASSERT_TRUE(space.isValid());
    EXPECT_STREQ(space.metaType().name(), "Touch::Space*");
    EXPECT_EQ(space.value<Space*>(), spaces.findSpace(3).get());
}

} // namespace

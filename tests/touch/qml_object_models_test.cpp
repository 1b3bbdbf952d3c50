/*
 * Tests the objects and proxy models through which themes see scenes, tags and tag sets. Runtime
 * models hold the data, proxies over them hand out a wrapper object per scene, tag or tag set, and
 * activating a wrapper sends the request back down to the runtime object or the recorded comms.
 * Much of the file concerns lifetime: wrappers must survive the loss of their tag, and a reset
 * must replace the proxies' wrappers at once. The last test runs the whole path from inside a QML
 * theme.
 */
#include "qml_test_engine.h"
#include "recording_comms.h"

#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/scene_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/touch_scene.h"
#include "touch/touch_tag.h"
#include "touch/v1/qml_scene.h"
#include "touch/v1/qml_scene_object_model.h"
#include "touch/v1/qml_tag.h"
#include "touch/v1/qml_tag_object_model.h"
#include "touch/v1/qml_tag_set.h"
#include "touch/v1/qml_tag_set_object_model.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace QmlObjectModelsTestFile {

using namespace Touch;
using TouchTest::RecordingComms;

// Numbers the sets from 1 and makes each id ten times its number, so a count of 3 gives ids 10, 20
// and 30 named "Set 1" to "Set 3". A count of 0 gives an empty list.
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

// Checks just the listed roles and stops at the first mismatch; a missing role reads as an empty
// name. Extra roles pass unnoticed, so callers test separately for those that must not be named.
testing::AssertionResult namesRoles(const QHash<int, QByteArray>& names,
                                    std::initializer_list<std::pair<int, const char*>> expected)
{
    for (const auto& [role, name] : expected) {
        if (names.value(role) != name)
            return testing::AssertionFailure() << "role " << role << " is \"" << names.value(role).constData() << '"';
    }
    return testing::AssertionSuccess();
}

// The runtime's scene, tag and tag-set models as the project loader fills
// them, with the lookups the tags follow.
class QmlTagAndSceneModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Connected before any tag exists, so that requests made by the tests end up in
        // comms->sent. The two sets added below match the ids from tagSetRecords(2).
        activeTags->setCommsInterface(comms);
        tagSets.setTagSets(tagSetRecords(2));
        activeTags->addTagSet(10);
        activeTags->addTagSet(20);
    }

    void addTag(TagId tagId, TagSetId tagSetId, const QString& name)
    {
        parentTagSets->setTagSet(tagSetId, tagId);
        // The user number is the row the tag is about to take, counted from 1, so the first tag
        // gets 1 and the second 2.
        tags.addTag({tagId, name, static_cast<std::uint32_t>(tags.rowCount() + 1)});
    }

    std::shared_ptr<RecordingComms> comms = std::make_shared<RecordingComms>();
    std::shared_ptr<ParentTagSetLookup> parentTagSets = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> activeTags = std::make_shared<ActiveTagLookup>(parentTagSets);
    SceneObjectModel scenes;
    TagObjectModel tags{parentTagSets, activeTags};
    TagSetObjectModel tagSets{activeTags};
};

TEST(QmlTagAndSceneObjects, EmptyObjectsReadTheirFallbacksAndIgnoreRequests)
{
    V1::QmlScene scene;
    EXPECT_EQ(scene.name(), "Invalid Scene");
    // Not 0, since that is a real number: the off scene has it.
    EXPECT_EQ(scene.number(), -1);
    // Disabled, not Invalid: a theme greys out what it cannot recall.
    EXPECT_EQ(scene.state(), V1::SceneState::Disabled);
    scene.activate();

    V1::QmlTag tag;
    EXPECT_EQ(tag.name(), "Invalid Tag");
    EXPECT_FALSE(tag.isActive());
    tag.activate();

    const V1::QmlTagSet tagSet;
    EXPECT_EQ(tagSet.id(), NoId);
    EXPECT_EQ(tagSet.name(), "Invalid TagSet");
}

TEST(QmlTagAndSceneObjects, SceneStatesReachTheThemeConverted)
{
    auto scene = std::make_shared<Touch::Scene>(21, ProjectData::Scene{3, QStringLiteral("Evening")}, 1);
    V1::QmlScene wrapper(scene, nullptr);
    QSignalSpy states(&wrapper, &V1::QmlScene::stateChanged);
    QSignalSpy activations(scene.get(), &Touch::Scene::activated);
    EXPECT_EQ(wrapper.name(), "Evening");
    EXPECT_EQ(wrapper.number(), 3);
    EXPECT_EQ(wrapper.state(), V1::SceneState::Inactive);

    // Unqualified SceneState is the runtime's enumeration; V1::SceneState is the separate one
    // themes see. The wrapper converts between them, both in state() and in the signal's argument.
    scene->setState(SceneState::Active);
    EXPECT_EQ(wrapper.state(), V1::SceneState::Active);
    // Fixes the number as well as the name, because a theme can compare the state as a plain
    // integer.
    EXPECT_EQ(static_cast<int>(wrapper.state()), 2);
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.at(0).at(0).value<V1::SceneState>(), V1::SceneState::Active);
    // A state the runtime does not know reads Invalid instead of failing.
    scene->setState(static_cast<SceneState>(7));
    EXPECT_EQ(static_cast<int>(wrapper.state()), 0);
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(1).at(0).value<V1::SceneState>(), V1::SceneState::Invalid);

    // The state reads Invalid at this point, yet both calls are relayed: the wrapper neither
    // blocks on the state nor merges repeated requests.
    wrapper.activate();
    wrapper.activate();
    EXPECT_EQ(activations.count(), 2);
}

TEST_F(QmlTagAndSceneModels, TagsRelayActivityAndRequestsAndOutliveTheirTag)
{
    addTag(100, 10, QStringLiteral("Open"));
    V1::QmlTag wrapper(tags.getTag(100), nullptr);
    QSignalSpy activity(&wrapper, &V1::QmlTag::activeChanged);
    EXPECT_EQ(wrapper.name(), "Open");

    wrapper.activate();
    EXPECT_EQ(comms->sent, QStringList{"tag 100"});
    // Activating went out as a request through the comms; the activity itself is set here on the
    // runtime tag, and the wrapper has to pass it on.
    tags.getTag(100)->setActive(true);
    EXPECT_EQ(activity.count(), 1);
    EXPECT_TRUE(wrapper.isActive());

    // The tag model drops its tags before anyone hears of it: a wrapper still
    // held must read its fallbacks, never the freed tag.
    tags.clear();
    EXPECT_EQ(wrapper.name(), "Invalid Tag");
    EXPECT_FALSE(wrapper.isActive());
    wrapper.activate();
    // Still the one request from before, so activating without a tag sent nothing.
    EXPECT_EQ(comms->sent.size(), 1);
}

TEST_F(QmlTagAndSceneModels, RoleNamesAreTheThemesNotTheSources)
{
    const V1::QmlSceneObjectModel sceneProxy(&scenes);
    const V1::QmlTagObjectModel tagProxy(&tags);
    const V1::QmlTagSetObjectModel tagSetProxy(&tagSets);
    EXPECT_TRUE(namesRoles(sceneProxy.roleNames(), {{0, "display"}, {257, "scene"}, {258, "name"}, {259, "number"}}));
    // The same number means different things in different models: 259 is the number of a scene and
    // the active tag of a tag set, and has no name for tags.
    EXPECT_FALSE(sceneProxy.roleNames().contains(260));
    EXPECT_TRUE(namesRoles(tagProxy.roleNames(), {{0, "display"}, {256, "tagId"}, {257, "tag"}, {258, "tagSet"}}));
    EXPECT_FALSE(tagProxy.roleNames().contains(259));
    EXPECT_TRUE(namesRoles(tagSetProxy.roleNames(), {{0, "display"}, {257, "tagSetId"}, {258, "tagSet"},
                                                     {259, "activeTagId"}, {260, "colour"}}));
    EXPECT_FALSE(tagSetProxy.roleNames().contains(261));
    EXPECT_FALSE(tagSetProxy.roleNames().contains(262));
    EXPECT_EQ(tagSetProxy.objectIdRole(), 257);
}

TEST_F(QmlTagAndSceneModels, TagSetCountFollowsEveryResetOnce)
{
    tagSets.setTagSets(tagSetRecords(5));
    V1::QmlTagSetObjectModel proxy(&tagSets);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy counts(&proxy, &V1::QmlTagSetObjectModel::rowCountChanged);
    // A QPointer turns null when its object is destroyed, so the test can see the deletion without
    // touching freed memory. No event loop runs before the check below, so a deferred deletion
    // would fail it.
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
    EXPECT_EQ(proxy.tagSetObject(30)->id(), 30u);
    // Set 40 was among the five earlier records but not among the three new ones, so its object
    // must be gone from the lookup too.
    EXPECT_EQ(proxy.tagSetObject(40), nullptr);
    EXPECT_EQ(proxy.index(2, 0).data(TagSetObjectModel::TagSetRole).value<V1::QmlTagSet*>(),
              proxy.tagSetObject(30));
    EXPECT_FALSE(proxy.data(QModelIndex(), TagSetObjectModel::TagSetRole).isValid());
    EXPECT_EQ(proxy.getTagSetObject(20).value<V1::QmlTagSet*>(), proxy.tagSetObject(20));
    EXPECT_FALSE(proxy.getTagSetObject(40).isValid());

    tagSets.clear();
    EXPECT_EQ(counts.count(), 2);
    EXPECT_EQ(proxy.tagSetObject(10), nullptr);
}

TEST_F(QmlTagAndSceneModels, TagsAddedOneByOneGetTheObjectsARebuildWouldGive)
{
    addTag(100, 10, QStringLiteral("A"));
    V1::QmlTagObjectModel proxy(&tags);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QPointer<V1::QmlTag> first = proxy.tagObject(100);
    ASSERT_TRUE(first);

    addTag(101, 20, QStringLiteral("B"));
    // The same id again: its first row keeps the object.
    addTag(100, 10, QStringLiteral("A again"));
    EXPECT_EQ(proxy.tagObject(100), first.data());
    EXPECT_EQ(proxy.tagObject(100)->name(), "A");
    ASSERT_NE(proxy.tagObject(101), nullptr);
    EXPECT_EQ(proxy.index(1, 0).data(TagObjectModel::TagRole).value<V1::QmlTag*>(), proxy.tagObject(101));
    // The rows now hold tags 100, 101 and 100. Objects are found by id, so row 2 shares the object
    // of row 0 and its name stays "A", not "A again".
    EXPECT_EQ(proxy.index(2, 0).data(TagObjectModel::TagRole).value<V1::QmlTag*>(), proxy.tagObject(100));
    EXPECT_FALSE(proxy.data(QModelIndex(), TagObjectModel::TagRole).isValid());
    EXPECT_EQ(proxy.getTagObject(101).value<V1::QmlTag*>(), proxy.tagObject(101));
    EXPECT_FALSE(proxy.getTagObject(555).isValid());
    EXPECT_EQ(proxy.index(1, 0).data(TagObjectModel::TagSetIdRole).toUInt(), 20u);

    // A proxy built over the same rows at once decides the same way.
    const V1::QmlTagObjectModel rebuilt(&tags);
    // Compares the wrapped tags, not the wrappers, because two proxies do not share wrapper
    // objects. For the repeated id 100 both must have settled on the same one of its two tags.
    for (const TagId id : {100u, 101u})
        EXPECT_EQ(rebuilt.tagObject(id)->tag(), proxy.tagObject(id)->tag());

    tags.clear();
    EXPECT_FALSE(first);
    EXPECT_EQ(proxy.tagObject(101), nullptr);
}

TEST_F(QmlTagAndSceneModels, ASceneModelThatGainsARowResetsTheProxyOnce)
{
    scenes.addScene(21, {1, QStringLiteral("Day")}, 1);
    V1::QmlSceneObjectModel proxy(&scenes);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    const QPointer<V1::QmlScene> before = proxy.sceneObject(0);

    scenes.addScene(22, {2, QStringLiteral("Night")}, 1);
    // The proxy answers an inserted row with a reset alone. Passing the insertion on as well would
    // make a view count the row twice.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(proxy.rowCount(), 2);
    auto* added = proxy.index(1, 0).data(SceneObjectModel::SceneRole).value<V1::QmlScene*>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name(), "Night");
    EXPECT_EQ(added->scene(), scenes.getScene(22));
    // The reset replaces the objects of unchanged rows too, so a scene object must be fetched
    // again after any scene is added.
    EXPECT_FALSE(before);
    EXPECT_EQ(proxy.index(1, 0).data(SceneObjectModel::NameRole).toString(), "Night");
    EXPECT_EQ(proxy.index(1, 0).data(SceneObjectModel::NumberRole).toUInt(), 2u);
    // Unnamed for themes, but still passed through.
    EXPECT_EQ(proxy.index(1, 0).data(260).toUInt(), 1u);

    scenes.setScenes({});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(proxy.sceneObject(0), nullptr);
}

TEST_F(QmlTagAndSceneModels, AThemeListsRecallsAndActivatesThroughTheModels)
{
    scenes.addScene(21, {1, QStringLiteral("Day")}, 3);
    scenes.setSceneState(21, SceneState::Active);
    QSignalSpy recalled(&scenes, &SceneObjectModel::sceneActivated);
    addTag(100, 10, QStringLiteral("Open"));
    V1::QmlSceneObjectModel sceneProxy(&scenes);
    V1::QmlTagObjectModel tagProxy(&tags);
    V1::QmlTagSetObjectModel tagSetProxy(&tagSets);

    // Declared after the proxies, so the engine, the context and the theme are destroyed before
    // the models they refer to.
    TestSupport::QmlTestEngine qml;
    QQmlContext context(qml.rootContext());
    // The names must be set before the theme loads, since it reads the models while it is being
    // created.
    context.setContextProperties({{QStringLiteral("sceneModel"), QVariant::fromValue<QObject*>(&sceneProxy)},
                                  {QStringLiteral("tagModel"), QVariant::fromValue<QObject*>(&tagProxy)},
                                  {QStringLiteral("tagSetModel"), QVariant::fromValue<QObject*>(&tagSetProxy)}});
    const auto theme = qml.load(QStringLiteral("TagsAndScenes"), &context);
    ASSERT_TRUE(theme);
    const QVariantMap read = theme->property("read").toMap();
    EXPECT_TRUE(read.value("missingTag").toBool());
    EXPECT_TRUE(read.value("missingTagSet").toBool());
    EXPECT_EQ(read.value("tagSet").toString(), "Set 2");
    EXPECT_EQ(read.value("tagSetId").toUInt(), 20u);
    EXPECT_EQ(read.value("secondTagSetRow").toString(), "Set 2");
    EXPECT_EQ(read.value("idRole").toInt(), 257);
    EXPECT_EQ(theme->property("sceneNames").toString(), "Day/Day/1/2;");
    EXPECT_EQ(theme->property("tagNames").toString(), "Open@10;");
    // The test has activated no tag itself, so this request comes from the theme as it loads.
    EXPECT_EQ(comms->sent, QStringList{"tag 100"});
    EXPECT_EQ(sceneProxy.sourceModel(), &scenes);
    EXPECT_EQ(tagProxy.sourceModel(), &tags);

    QMetaObject::invokeMethod(theme.get(), "recallFirstScene");
    // Asserted first, as reading the first signal would fail if none had arrived.
    ASSERT_EQ(recalled.count(), 1);
    EXPECT_EQ(recalled.at(0).at(0).toUInt(), 21u);

    // A row the source gains shows once in the theme's view, not twice.
    scenes.addScene(22, {2, QStringLiteral("Night")}, 3);
    EXPECT_EQ(theme->property("sceneRows").toInt(), 2);
    // The text grows with each row the view creates. Day's first entry stays, and the reset then
    // adds Day and Night, three entries in all; a forwarded insertion would add another. The last
    // field is 2 for Day, which was set active, and 1 for Night, which was not.
    EXPECT_EQ(theme->property("sceneNames").toString(), "Day/Day/1/2;Day/Day/1/2;Night/Night/2/1;");
    tagSets.setTagSets(tagSetRecords(3));
    EXPECT_EQ(theme->property("tagSetCount").toInt(), 3);
}

} // namespace QmlObjectModelsTestFile

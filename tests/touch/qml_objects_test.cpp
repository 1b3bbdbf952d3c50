/*
 * Checks the V1 wrappers that themes use for spaces, groups, scenes, tags and tag sets, both empty
 * and with a runtime object behind them. Reads and writes on a wrapper go through to its runtime
 * object, and changes come back out as the wrapper's own signals, which QSignalSpy counts.
 * RecordingComms takes the place of the station link and keeps what was sent as lines of text, so
 * a test can compare the traffic exactly. Most tests drive the wrappers from C++; two load inline
 * QML in a real engine to see what a theme's own reads and writes do.
 */
#include "recording_comms.h"

#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"
#include "touch/tag_object_model.h"
#include "touch/touch_group.h"
#include "touch/touch_scene.h"
#include "touch/touch_space.h"
#include "touch/touch_tag.h"
#include "touch/touch_tag_set.h"
#include "touch/v1/qml_group.h"
#include "touch/v1/qml_scene.h"
#include "touch/v1/qml_space.h"
#include "touch/v1/qml_tag.h"
#include "touch/v1/qml_tag_set.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace Touch;
using TouchTest::RecordingComms;

// The wrappers as a theme creates them itself, under a module of the test's
// own so the program's registration stays free to run in the same process.
void registerTestTypes()
{
    // The static initialiser runs the lambda on the first call only, so each test that needs the
    // types can call this itself, in any order, without registering them twice.
    static const bool registered = [] {
        qmlRegisterType<V1::QmlSpace>("TouchObjectsTest", 1, 0, "Space");
        qmlRegisterType<V1::QmlGroup>("TouchObjectsTest", 1, 0, "Group");
        qmlRegisterType<V1::QmlScene>("TouchObjectsTest", 1, 0, "Scene");
        qmlRegisterType<V1::QmlTag>("TouchObjectsTest", 1, 0, "Tag");
        qmlRegisterType<V1::QmlTagSet>("TouchObjectsTest", 1, 0, "TagSet");
        return true;
    }();
    (void)registered;
}

// Compiles QML held in memory and hands its root object to the caller. The result is null when
// compiling or creating fails, so callers assert on it and print the errors. The engine must
// outlive the returned object.
std::unique_ptr<QObject> createTheme(QQmlEngine& engine, const QByteArray& qml, QString* errors = nullptr)
{
    QQmlComponent component(&engine);
    // Nothing is loaded from this URL; it is the base for relative references and the file name in
    // error messages.
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Theme.qml")));
    std::unique_ptr<QObject> root(component.create());
    // Read after create(), so the text covers creation errors as well as compile errors.
    if (errors)
        *errors = component.errorString();
    return root;
}

// Builds the runtime space the tests share: user number 4, two child spaces and two scenes. The id
// and page templates vary by test, and comms may stay null where nothing sent is examined.
std::shared_ptr<Space> makeSpace(SpaceId id, std::vector<PageTemplateEntry> templates,
                                 std::shared_ptr<RecordingComms> comms = nullptr)
{
    ProjectData::Space record;
    record.userNumber = 4;
    record.name = QStringLiteral("Foyer");
    record.childSpaceIds = {8, 9};
    record.scenes = {{21, {1, QStringLiteral("Day")}}, {22, {2, QStringLiteral("Night")}}};
    // The empty weak_ptr means no parent, which is why the wrapper later reports no parent and
    // lists only the space itself among its siblings.
    auto space = std::make_shared<Space>(id, record, std::move(templates), std::weak_ptr<Space>());
    space->setCommsInterface(std::move(comms));
    return space;
}

// The wrapper gets plain pointers to the master and override objects reached through the space, so
// the space has to stay alive as long as the wrapper is used. Callers declare the space first, so
// it is destroyed last.
std::unique_ptr<V1::QmlSpace> wrap(const std::shared_ptr<Space>& space)
{
    return std::make_unique<V1::QmlSpace>(space, &space->getIntensityMaster(), &space->getIntensityOverride(),
                                          &space->getColourOverride(), &space->getColourTemperatureOverride(),
                                          nullptr);
}

// A bare Space {} in QML is default-constructed and has no runtime space. The script writes first
// and reads afterwards, so the fallbacks it collects also prove that the writes left no trace.
TEST(QmlObjects, AThemeCreatedSpaceReadsItsFallbacksAndIgnoresWrites)
{
    registerTestTypes();
    QQmlEngine engine;
    QString errors;
    // Several properties are folded into one value each. The list lengths are summed, the flags
    // joined with || and the options with |, so a single 0 or false vouches for the whole set; a
    // failure there does not say which property was at fault.
    const auto root = createTheme(engine, R"(
import QtQuick
import TouchObjectsTest
Item {
    property var space: Space {}
    property var read: ({})
    property int changes: 0
    Connections {
        target: space
        function onIntensityMasterChanged() { ++changes }
        function onIntensityOverrideChanged() { ++changes }
    }
    Component.onCompleted: {
        space.intensityMaster = 0.25
        space.intensityOverride = 0.5
        read = {
            spaceId: space.spaceId, userNumber: space.userNumber, name: space.name,
            master: space.intensityMaster, intensity: space.intensityOverride,
            lists: space.sceneIds.length + space.childSpaces.length + space.siblingSpaces.length,
            flags: space.hasParent || space.sceneRecallAvailable || space.intensityMasterAvailable
                || space.intensityOverrideAvailable || space.colourTemperatureOverrideAvailable
                || space.colourOverrideAvailable || space.hasAnyPageTemplate,
            options: space.sceneRecallOptions | space.intensityMasterOptions | space.intensityOverrideOptions
                | space.colourTemperatureOverrideOptions | space.colourOverrideOptions,
            parentSpace: space.parentSpace,
            colour: space.colourOverride !== null && space.colourTemperatureOverride !== null
        }
    }
}
)",
                                  &errors);
    ASSERT_TRUE(root) << errors.toStdString();
    const QVariantMap read = root->property("read").toMap();
    // 4294967295 is the largest unsigned 32-bit value. It does not fit a signed int, so the ids
    // are compared as doubles, which is how JavaScript holds numbers.
    EXPECT_EQ(read.value("spaceId").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("userNumber").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("parentSpace").toDouble(), 4294967295.0);
    EXPECT_EQ(read.value("name").toString(), "Invalid Space");
    // The script wrote 0.25 to the master and 0.5 to the override just before reading, yet both
    // still give their fallbacks.
    EXPECT_EQ(read.value("master").toDouble(), 1.0);
    EXPECT_EQ(read.value("intensity").toDouble(), -1.0);
    EXPECT_EQ(read.value("lists").toInt(), 0);
    EXPECT_FALSE(read.value("flags").toBool());
    EXPECT_EQ(read.value("options").toInt(), 0);
    // Both colour objects exist even without a runtime space, so a theme's binding into them does
    // not meet null.
    EXPECT_TRUE(read.value("colour").toBool());
    EXPECT_EQ(root->property("changes").toInt(), 0);
}

// The fallbacks are not uniform: scenes, tags and tag sets name themselves invalid, while a
// group's name is empty.
TEST(QmlObjects, EmptyScenesGroupsTagsAndTagSetsReadTheirOwnFallbacks)
{
    const V1::QmlScene scene;
    EXPECT_EQ(scene.name(), "Invalid Scene");
    EXPECT_EQ(scene.number(), -1);
    EXPECT_EQ(scene.state(), V1::SceneState::Disabled);

    V1::QmlGroup group;
    EXPECT_EQ(group.name(), QString());
    EXPECT_EQ(group.groupId(), NoId);
    EXPECT_EQ(group.parentSpace(), NoId);
    EXPECT_EQ(group.intensityOverride(), -1.0);
    QSignalSpy groupChanges(&group, &V1::QmlGroup::intensityOverrideChanged);
    group.setIntensityOverride(0.3);
    EXPECT_EQ(group.intensityOverride(), -1.0);
    EXPECT_EQ(groupChanges.count(), 0);

    V1::QmlTag tag;
    EXPECT_EQ(tag.name(), "Invalid Tag");
    EXPECT_FALSE(tag.isActive());
    // With no tag to ask, the call must simply return; getting past it is the check.
    tag.activate();

    const V1::QmlTagSet tagSet;
    EXPECT_EQ(tagSet.id(), NoId);
    EXPECT_EQ(tagSet.name(), "Invalid TagSet");
}

TEST(QmlObjects, SceneStatesReachTheThemeConverted)
{
    auto scene = std::make_shared<Scene>(21, ProjectData::Scene{3, QStringLiteral("Evening")}, 1);
    V1::QmlScene wrapper(scene, nullptr);
    QSignalSpy states(&wrapper, &V1::QmlScene::stateChanged);
    // Watches the runtime scene, not the wrapper, because activate() has to arrive there.
    QSignalSpy activations(scene.get(), &Scene::activated);
    EXPECT_EQ(wrapper.state(), V1::SceneState::Inactive);
    EXPECT_EQ(wrapper.name(), "Evening");
    EXPECT_EQ(wrapper.number(), 3);

    scene->setState(SceneState::Active);
    EXPECT_EQ(wrapper.state(), V1::SceneState::Active);
    ASSERT_EQ(states.count(), 1);
    // The signal carries the V1 enumeration, so a theme's handler never has to deal with the
    // runtime's own type.
    EXPECT_EQ(states.at(0).at(0).value<V1::SceneState>(), V1::SceneState::Active);
    // A state the runtime does not know reads Invalid rather than failing.
    scene->setState(static_cast<SceneState>(7));
    EXPECT_EQ(wrapper.state(), V1::SceneState::Invalid);
    EXPECT_EQ(static_cast<int>(wrapper.state()), 0);

    // Activation is a request and not a state, so a repeated call is passed on again instead of
    // being dropped as unchanged.
    wrapper.activate();
    wrapper.activate();
    EXPECT_EQ(activations.count(), 2);
}

// The page template list decides two things: an entry's presence makes that page available, and
// its number supplies the options, cut down to the bits V1 knows.
TEST(QmlObjects, SpacesForwardTheirRuntimeSpaceAndMaskOptions)
{
    const auto space = makeSpace(3, {{PageTemplateType::SceneRecall, 7}, {PageTemplateType::IntensityMaster, 2}});
    const auto wrapper = wrap(space);
    // Id 3 and user number 4 differ, so a mix-up of the two would show.
    EXPECT_EQ(wrapper->spaceId(), 3u);
    EXPECT_EQ(wrapper->userNumber(), 4u);
    EXPECT_EQ(wrapper->name(), "Foyer");
    EXPECT_EQ(wrapper->sceneIds(), (QList<int>{21, 22}));
    EXPECT_EQ(wrapper->childSpaces(), (QList<int>{8, 9}));
    EXPECT_EQ(wrapper->siblingSpaces(), QList<int>{3});
    EXPECT_FALSE(wrapper->hasParent());
    EXPECT_EQ(wrapper->parentSpace(), NoId);
    EXPECT_TRUE(wrapper->isSceneRecallAvailable());
    EXPECT_TRUE(wrapper->isIntensityMasterAvailable());
    EXPECT_FALSE(wrapper->isIntensityOverrideAvailable());
    EXPECT_TRUE(wrapper->hasAnyPageTemplate());
    // The stored 7 is binary 111; only the lower two bits pass the mask, which leaves 3.
    EXPECT_EQ(wrapper->sceneRecallOptions().toInt(), 3);
    EXPECT_EQ(wrapper->intensityMasterOptions(), V1::PageTemplateOption::IntensityMasterAlwaysShowMaster);
    // A template that is not in the list has no options at all.
    EXPECT_EQ(wrapper->colourOverrideOptions().toInt(), 0);
}

// Follows values both ways. A write on the wrapper signals and sends at once, while a value
// reported by the station has to wait until the local change no longer holds.
TEST(QmlObjects, IntensityWritesAreLocalChangesAndReportsReachTheTheme)
{
    const auto comms = std::make_shared<RecordingComms>();
    const auto space = makeSpace(3, {{PageTemplateType::IntensityOverride, 0}}, comms);
    const auto wrapper = wrap(space);
    QSignalSpy overrides(wrapper.get(), &V1::QmlSpace::intensityOverrideChanged);
    QSignalSpy masters(wrapper.get(), &V1::QmlSpace::intensityMasterChanged);

    // The override already reads -1, so this write is no change: it gives no signal, and the list
    // of sent messages below has no entry for it.
    wrapper->setIntensityOverride(-1.0);
    EXPECT_EQ(overrides.count(), 0);
    wrapper->setIntensityOverride(0.5);
    ASSERT_EQ(overrides.count(), 1);
    EXPECT_EQ(overrides.at(0).at(0).toDouble(), 0.5);
    EXPECT_EQ(wrapper->intensityOverride(), 0.5);
    wrapper->setIntensityMaster(0.75);
    ASSERT_EQ(masters.count(), 1);
    EXPECT_EQ(comms->sent, (QStringList{"space 3 intensity 0.5", "space 3 master 0.75"}));

    // NaN never equals anything, itself included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An equality test cannot recognise the second NaN as a repeat, so each write signals: one
    // from 0.5 plus two makes three.
    wrapper->setIntensityOverride(nan);
    wrapper->setIntensityOverride(nan);
    EXPECT_EQ(overrides.count(), 3);

    // The station's report, once the theme's own change stops holding.
    space->getIntensityMaster().remote().setRemoteValue(0.2);
    // Runs the event loop for up to three seconds, because the report takes effect later and not
    // inside setRemoteValue(). The first signal came from the local 0.75, the second is the
    // report.
    QTRY_COMPARE_WITH_TIMEOUT(masters.count(), 2, 3000);
    EXPECT_EQ(masters.at(1).at(0).toDouble(), 0.2);
    EXPECT_EQ(wrapper->intensityMaster(), 0.2);
}

TEST(QmlObjects, GroupsForwardTheirRuntimeGroupAndSendTheirOverride)
{
    const auto comms = std::make_shared<RecordingComms>();
    // The trailing 3 is the parent space's id, as parentSpace() confirms below.
    auto group = std::make_shared<Group>(5, ProjectData::Group{2, QStringLiteral("Wall"), 0x102030},
                                         std::vector<PageTemplateEntry>{{PageTemplateType::ColourOverride, 0}}, 3);
    group->setCommsInterface(comms);
    V1::QmlGroup wrapper(group, &group->getIntensityOverride(), &group->getColourOverride(),
                         &group->getColourTemperatureOverride(), nullptr);
    EXPECT_EQ(wrapper.groupId(), 5u);
    EXPECT_EQ(wrapper.userNumber(), 2u);
    EXPECT_EQ(wrapper.name(), "Wall");
    EXPECT_EQ(wrapper.parentSpace(), 3u);
    EXPECT_TRUE(wrapper.isColourOverrideAvailable());
    EXPECT_FALSE(wrapper.isIntensityOverrideAvailable());
    EXPECT_TRUE(wrapper.hasAnyPageTemplate());
    QSignalSpy changes(&wrapper, &V1::QmlGroup::intensityOverrideChanged);
    wrapper.setIntensityOverride(0.4);
    // Writing the same value again must neither signal nor send, hence one change and one message.
    // That message names the group by its id 5, not its user number 2.
    wrapper.setIntensityOverride(0.4);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(comms->sent, QStringList{"group 5 intensity 0.4"});
}

TEST(QmlObjects, TagsRelayActivityAndRequestsAndOutliveTheirTag)
{
    const auto parents = std::make_shared<ParentTagSetLookup>();
    const auto active = std::make_shared<ActiveTagLookup>(parents);
    const auto comms = std::make_shared<RecordingComms>();
    active->setCommsInterface(comms);
    // The tag set and its link to tag 10 are in place before the tag itself is added to the model.
    active->addTagSet(1);
    parents->setTagSet(1, 10);
    TagObjectModel tags(parents, active);
    tags.addTag({10, QStringLiteral("Open"), 1});
    V1::QmlTag wrapper(tags.getTag(10), nullptr);
    QSignalSpy activity(&wrapper, &V1::QmlTag::activeChanged);
    EXPECT_EQ(wrapper.name(), "Open");

    // Activating only sends a request. The active state arrives separately, through setActive() on
    // the runtime tag, and the wrapper relays it.
    wrapper.activate();
    EXPECT_EQ(comms->sent, QStringList{"tag 10"});
    tags.getTag(10)->setActive(true);
    EXPECT_EQ(activity.count(), 1);
    EXPECT_TRUE(wrapper.isActive());

    // The tag model drops its tags before anyone hears of it: the wrapper
    // must read its fallbacks, never the freed tag.
    tags.clear();
    EXPECT_EQ(wrapper.name(), "Invalid Tag");
    EXPECT_FALSE(wrapper.isActive());
    wrapper.activate();
    // Still the one message from before clear(): activating without a tag sends nothing.
    EXPECT_EQ(comms->sent.size(), 1);
}

// Uses a live space, so a bad write that got through would show in its values. The context
// property does not pass ownership to QML; the engine is declared after the wrapper and is gone
// before it.
TEST(QmlObjects, WrongTypesWrittenByAThemeChangeNothing)
{
    registerTestTypes();
    const auto space = makeSpace(3, {});
    const auto wrapper = wrap(space);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("space"), wrapper.get());
    QString errors;
    // Each write runs in its own try block, so one that throws does not keep the later ones from
    // being tried. Only the wrapper's values are checked afterwards, not which writes threw.
    const auto root = createTheme(engine, R"(
import QtQuick
Item {
    property int failures: 0
    function attempt(write) { try { write() } catch (e) { ++failures } }
    Component.onCompleted: {
        attempt(function() { space.intensityOverride = "loud" })
        attempt(function() { space.intensityMaster = ({}) })
        attempt(function() { space.spaceId = 7 })
        attempt(function() { space.name = "Other" })
        attempt(function() { space.sceneRecallOptions = 99999999999 })
    }
}
)",
                                  &errors);
    ASSERT_TRUE(root) << errors.toStdString();
    EXPECT_EQ(wrapper->spaceId(), 3u);
    EXPECT_EQ(wrapper->name(), "Foyer");
    EXPECT_EQ(wrapper->sceneRecallOptions().toInt(), 0);
    // Either outcome is accepted for the text "loud": the write is refused and -1 stays, or the
    // text becomes NaN as in JavaScript number conversion.
    EXPECT_TRUE(wrapper->intensityOverride() == -1.0 || std::isnan(wrapper->intensityOverride()));
    EXPECT_EQ(wrapper->intensityMaster(), 1.0);
}

} // namespace

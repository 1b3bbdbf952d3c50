/*
 * Exercises scenes, tags, spaces and the two list models that hold them, first as plain objects,
 * then through the models, and finally through a QML engine. Commands run outwards from a space to
 * a RecordingComms, which keeps them as text in `sent`. Reports run the other way: a test emits a
 * comms signal and the model passes the value to the space with that id. Signal spies count
 * emissions, so several checks rest on a second identical call adding nothing. Nothing is shared
 * between tests except the `spaceRecord` helper.
 */
#include "recording_comms.h"

#include "support/log_capture.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/touch_scene.h"
#include "touch/touch_space.h"
#include "touch/touch_tag.h"
#include "touch/v1/qml_scene_object_model.h"
#include "touch/v1/qml_space_object_model.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <limits>
#include <memory>

namespace SceneSpaceModelTestFile {

using namespace Touch;
using TouchTest::RecordingComms;


// Derives the name from the user number, so 5 gives "Space 5", and tests compare against that
// text. The fixed colour is split into its bytes 0x10, 0x20 and 0x30 by the colour lookup test.
// The children sit in a std::set, so they are read back in ascending order.
ProjectData::Space spaceRecord(std::uint32_t userNumber, std::set<SpaceId> children = {})
{
    ProjectData::Space record;
    record.userNumber = userNumber;
    record.name = QStringLiteral("Space %1").arg(userNumber);
    record.colour = 0x102030;
    record.childSpaceIds = std::move(children);
    return record;
}

TEST(TouchObjects, SceneStateEmitsOnlyOnChangeAndActivationAlways)
{
    Scene scene(7, ProjectData::Scene{3, QStringLiteral("Bühne")}, 1);
    QSignalSpy states(&scene, &Scene::stateChanged);
    QSignalSpy activations(&scene, &Scene::activated);
    // A new scene is already Inactive, so this is no change and must stay silent.
    scene.setState(SceneState::Inactive);
    EXPECT_EQ(states.count(), 0);
    scene.setState(SceneState::Modified);
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.at(0).at(0).value<SceneState>(), SceneState::Modified);

    // Activation has no such filter: two calls give two signals and two log lines. The logged text
    // carries the scene id 7, not its number 3, and the non-ASCII name has to survive the
    // conversion.
    LogCapture log;
    scene.activate();
    scene.activate();
    EXPECT_EQ(activations.count(), 2);
    ASSERT_EQ(log.lines.size(), 2u);
    for (const LogCapture::Line& line : log.lines) {
        EXPECT_EQ(line.code, Logging::engineLogCode(LogCategory::System, LogLevel::Debug));
        EXPECT_EQ(line.text, "Touch: scene \"7: Bühne\" activated");
    }
}

TEST(TouchObjects, TagActiveFlagEmitsOnce)
{
    Tag tag(ProjectData::Tag{4, QStringLiteral("Open"), 2});
    QSignalSpy changes(&tag, &Tag::activeChanged);
    tag.setActive(true);
    tag.setActive(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(tag.isActive());
}

TEST(TouchObjects, SpaceAvailabilityFollowsItsFirstTemplateOfEachKind)
{
    // With no page templates, each feature is unavailable and the options fall back to 0 instead
    // of failing.
    const Space bare(1, spaceRecord(1), {}, {});
    EXPECT_FALSE(bare.isSceneRecallAvailable());
    EXPECT_FALSE(bare.isIntensityMasterAvailable());
    EXPECT_FALSE(bare.isIntensityOverrideAvailable());
    EXPECT_FALSE(bare.isColourTemperatureOverrideAvailable());
    EXPECT_FALSE(bare.isColourOverrideAvailable());
    EXPECT_EQ(bare.getSceneRecallOptions(), 0u);
    EXPECT_FALSE(bare.hasAnyPageTemplate());

    // Two templates of one kind carry options 2 and 1. The expected 2 shows that the first entry
    // wins: taking the last would give 1, and combining the bits would give 3.
    const Space twice(2, spaceRecord(2),
                      {{PageTemplateType::ColourOverride, 2}, {PageTemplateType::ColourOverride, 1}}, {});
    EXPECT_TRUE(twice.isColourOverrideAvailable());
    EXPECT_EQ(twice.getColourOverrideOptions(), 2u);
    EXPECT_TRUE(twice.hasAnyPageTemplate());
    EXPECT_FALSE(twice.isSceneRecallAvailable());
}

TEST(TouchObjects, SpaceTreeHoldsItsParentWeakly)
{
    // This shared_ptr is the sole strong owner of the parent, which the reset further down depends
    // on. A space without a parent lists just itself as its siblings.
    auto root = std::make_shared<Space>(1, spaceRecord(1, {2, 5}), std::vector<PageTemplateEntry>{},
                                        std::weak_ptr<Space>());
    EXPECT_FALSE(root->hasParent());
    EXPECT_EQ(root->getParentSpaceId(), NoId);
    EXPECT_EQ(root->getSiblingSpaces(), std::vector<int>{1});

    // Siblings come from the parent's child ids and include the space itself. Id 2 appears
    // although no Space object was made for it.
    const Space child(5, spaceRecord(5), {}, root);
    EXPECT_TRUE(child.hasParent());
    EXPECT_EQ(child.getParentSpaceId(), 1u);
    EXPECT_EQ(child.getSiblingSpaces(), (std::vector<int>{2, 5}));
    // Dropping the one strong reference destroys the parent. If the child held a strong reference,
    // the parent would live on and `hasParent` would stay true.
    root.reset();
    EXPECT_FALSE(child.hasParent());
    EXPECT_EQ(child.getParentSpaceId(), NoId);
}

TEST(TouchObjects, SpaceSendsOverridesWithItsIdOnlyWithAComms)
{
    // Id 9 and user number 1 differ on purpose of the check: the recorded commands must carry the
    // id.
    Space space(9, spaceRecord(1), {}, {});
    space.setIntensityMaster(0.5);
    space.setColourOverride(0.5, Qt::red);
    auto comms = std::make_shared<RecordingComms>();
    space.setCommsInterface(comms);
    // Values set before the comms was attached are not sent later, when it arrives.
    EXPECT_TRUE(comms->sent.isEmpty());
    // The same 0.5 was set earlier without a comms, yet it must still go out now. A filter against
    // unchanged values would swallow it.
    space.setIntensityMaster(0.5);
    space.setIntensityOverride(0.25);
    space.setColourOverride(0.75, Qt::red);
    space.setColourTemperatureOverride(1, 0.3);
    EXPECT_EQ(comms->sent, (QStringList{"space 9 master 0.5", "space 9 intensity 0.25", "space 9 colour #ff0000 0.75",
                                        "space 9 temperature 1 0.3"}));
}

TEST(SceneModel, RolesLookupsAndDuplicateIds)
{
    SceneObjectModel model;
    // Both scenes have id 21. Unlike the space model, this one keeps both rows, and lookups by id
    // answer from the first: "Evening" in space 2, not "Copy" in space 3.
    model.setScenes({{21, {5, QStringLiteral("Evening")}, 2}, {21, {6, QStringLiteral("Copy")}, 3}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.index(0).data(Qt::DisplayRole).isValid());
    EXPECT_EQ(model.index(0).data(SceneObjectModel::NameRole).toString(), "Evening");
    EXPECT_EQ(model.index(1).data(SceneObjectModel::NumberRole).toUInt(), 6u);
    EXPECT_EQ(model.index(1).data(SceneObjectModel::SpaceIdRole).toUInt(), 3u);
    EXPECT_EQ(model.getSceneName(21), "Evening");
    EXPECT_EQ(model.getSceneSpaceId(21), 2u);
    // Unknown ids yield NoId or an empty name, so callers need no separate existence check.
    EXPECT_EQ(model.getSceneSpaceId(99), NoId);
    EXPECT_TRUE(model.getSceneName(99).isEmpty());

    QSignalSpy activated(&model, &SceneObjectModel::sceneActivated);
    // Activating through the second row proves that the model listens to the duplicate scene too.
    // The signal carries the scene id, so the receiver cannot tell the two rows apart.
    model.index(1).data(SceneObjectModel::SceneRole).value<Scene*>()->activate();
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toUInt(), 21u);

    // Reports for unknown scenes or unknown states change nothing.
    model.setSceneState(99, SceneState::Active);
    model.setSceneState(21, static_cast<SceneState>(17));
    EXPECT_EQ(model.sceneState(21), SceneState::Inactive);
    // Moves the state away from Inactive first, as the reset below would otherwise have nothing to
    // undo.
    model.setSceneState(21, SceneState::Overridden);
    EXPECT_EQ(model.sceneState(21), SceneState::Overridden);
    model.resetSceneStates();
    EXPECT_EQ(model.sceneState(21), SceneState::Inactive);
}

TEST(SpaceModel, RowsFollowUserNumbersAndDuplicatesAreDropped)
{
    SpaceObjectModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Rows are ordered by user number, not by id or arrival. Number 5 goes in at row 0, number 2
    // goes in before it at row 0, and number 9 lands at row 2. Those are the `first` arguments of
    // `rowsInserted` checked below.
    model.addSpace(1, spaceRecord(5), NoId, {});
    model.addSpace(2, spaceRecord(2), 1, {});
    model.addSpace(3, spaceRecord(9), 1, {});
    // A clash on either the user number or the id drops the space. A dropped space must not
    // announce a row, so the insert count stays at 3.
    model.addSpace(4, spaceRecord(2), 1, {}); // user number taken
    model.addSpace(3, spaceRecord(7), 1, {}); // id taken
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model.index(row).data(SpaceObjectModel::UserNumberRole).toUInt(), (std::array{2u, 5u, 9u})[row]);
    EXPECT_EQ(model.index(1).data(Qt::DisplayRole), model.index(1).data(SpaceObjectModel::NameRole));
    EXPECT_EQ(model.index(1).data(SpaceObjectModel::NameRole).toString(), "Space 5");
    // Row 3 is past the end, so the index itself is invalid and its data is an empty QVariant.
    EXPECT_FALSE(model.index(3).data(SpaceObjectModel::NameRole).isValid());
    EXPECT_EQ(model.findSpace(2)->getParentSpaceId(), 1u);
    EXPECT_TRUE(model.getSpace(3).isValid());
    EXPECT_FALSE(model.getSpace(8).isValid());
}

// Themes and their lookups name the type a space reaches them as: the
// space's own, not the interface it implements.
TEST(SpaceModel, SpacesReachQmlUnderTheirOwnTypeName)
{
    SpaceObjectModel model;
    model.addSpace(3, spaceRecord(1), NoId, {});
    const QVariant space = model.getSpace(3);
    ASSERT_TRUE(space.isValid());
    EXPECT_STREQ(space.metaType().name(), "Touch::Space*");
    // The variant must hold the very pointer the model owns, not a copy; QObjects cannot be
    // copied.
    EXPECT_EQ(space.value<Space*>(), model.findSpace(3).get());
    EXPECT_STREQ(space.value<QObject*>()->metaObject()->className(), "Touch::Space");
    // A lookup by name finds just those types that are registered with the meta-type system, and
    // under the exact spelling, namespace included.
    EXPECT_EQ(QMetaType::fromName("Touch::Space*"), QMetaType::fromType<Space*>());
}

TEST(SpaceModel, MaxSpaceIdIsTheLargestPresent)
{
    SpaceObjectModel model;
    EXPECT_EQ(model.getMaxSpaceId(), NoId);
    model.addSpace(3, spaceRecord(1), NoId, {});
    // The largest id is added in the middle, so neither the first nor the last space added would
    // give the right answer.
    model.addSpace(12, spaceRecord(2), NoId, {});
    model.addSpace(7, spaceRecord(3), NoId, {});
    EXPECT_EQ(model.getMaxSpaceId(), 12u);
    EXPECT_EQ(model.getSpaceColour(12), QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(model.getSpaceColour(99).isValid());
}

TEST(SpaceModel, ReportsReachTheSpaceOverridesAfterALocalHold)
{
    SpaceObjectModel model;
    auto comms = std::make_shared<RecordingComms>();
    // The comms is set before the space exists, so the model has to hand it on to spaces added
    // later. Otherwise the local change below would send nothing.
    model.setCommsInterface(comms);
    model.addSpace(4, spaceRecord(1), NoId, {{PageTemplateType::IntensityOverride, 0}});
    // These references point into a space the model owns, so they are valid just as long as the
    // model keeps it.
    Space& space = *model.findSpace(4);
    RemoteValue<double>& intensity = space.getIntensityOverride().remote();

    // A local change is sent at once and starts a hold. A report of 0.8 during the hold is stored
    // as the remote value, while the shown value stays at 0.4 so that the control does not jump
    // back.
    intensity.setLocalValue(0.4);
    EXPECT_EQ(comms->sent, QStringList{"space 4 intensity 0.4"});
    emit comms->spaceIntensityOverrideChanged(4, 0.8);
    EXPECT_DOUBLE_EQ(intensity.value(), 0.4);
    EXPECT_DOUBLE_EQ(intensity.remoteValue(), 0.8);
    // The wait keeps processing events while it polls, for up to 2 seconds, until the hold ends
    // and the stored 0.8 takes over. Exact comparison works because the number is passed through
    // without arithmetic.
    EXPECT_TRUE(QTest::qWaitFor([&] { return intensity.value() == 0.8; }, 2000));

    // Reports for unknown spaces and damaged (NaN) reports change nothing.
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    emit comms->spaceIntensityOverrideChanged(99, 0.1);
    emit comms->spaceIntensityMasterChanged(4, 0.3);
    emit comms->spaceIntensityMasterChanged(4, NaN);
    EXPECT_DOUBLE_EQ(space.getIntensityMaster().remote().value(), 0.3);
    emit comms->spaceIntensityOverrideChanged(4, NaN);
    EXPECT_DOUBLE_EQ(intensity.value(), 0.8);
    // The colour here is good and just the intensity is NaN, yet the whole report is dropped: the
    // colour stays invalid. Half a report must not be applied.
    emit comms->spaceColourOverrideChanged(4, QColor(Qt::blue), NaN);
    EXPECT_FALSE(space.getColourOverride().colour().value().isValid());
    emit comms->spaceColourTemperatureOverrideChanged(4, 0.5, NaN);
    // An intensity of -1 means that no override is known; it lies outside the values sent in these
    // tests.
    EXPECT_DOUBLE_EQ(space.getColourTemperatureOverride().intensity().value(), -1);
    emit comms->spaceColourOverrideChanged(4, QColor(Qt::blue), 0.5);
    EXPECT_EQ(space.getColourOverride().colour().value(), QColor(Qt::blue));

    // Invalidation clears the overrides back to -1 or an invalid colour but leaves the intensity
    // master at 0.3. It takes `resetOverrides` to bring the master back to 1.0.
    emit comms->spaceOverridesInvalidated(4);
    EXPECT_DOUBLE_EQ(space.getIntensityMaster().remote().value(), 0.3);
    EXPECT_FALSE(space.getColourOverride().colour().value().isValid());
    EXPECT_DOUBLE_EQ(intensity.value(), -1);

    model.resetOverrides();
    EXPECT_DOUBLE_EQ(space.getIntensityMaster().remote().value(), 1.0);
}

using namespace Touch;

// The theme reads the models through the real QML engine: id lists arrive as
// sequences, and a scene is recalled from its delegate.
TEST(TouchModelsInQml, ThemesReadIdListsAndRecallScenes)
{
    SpaceObjectModel spaces;
    spaces.addSpace(1, spaceRecord(1, {2, 5}), NoId, {{PageTemplateType::SceneRecall, 0}});
    SceneObjectModel scenes;
    scenes.addScene(21, {4, QStringLiteral("Evening")}, 1);
    QSignalSpy activated(&scenes, &SceneObjectModel::sceneActivated);

    // Through the list models a theme's context publishes, which name the roles.
    V1::QmlSpaceObjectModel spaceList(&spaces);
    V1::QmlSceneObjectModel sceneList(&scenes);
    // The engine is declared after the models, so it is destroyed before them. Context properties
    // do not take ownership, and the models must outlive the QML that reads them.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("spaceModel"), &spaceList);
    engine.rootContext()->setContextProperty(QStringLiteral("sceneModel"), &sceneList);
    QQmlComponent component(&engine);
    // Delegates run `onCompleted` during creation and copy what they read into the root item,
    // their `parent`, where C++ can inspect it. Copying the ids one by one checks both `length`
    // and indexing of the sequence. The second delegate recalls its scene by calling `activate` on
    // the object behind the `scene` role.
    component.setData(R"(
import QtQuick
Item {
    property var childIds: []
    property bool recallable: false
    property string getSceneName
    Repeater {
        model: spaceModel
        delegate: Item {
            Component.onCompleted: {
                var ids = []
                for (var i = 0; i < model.childSpaces.length; ++i)
                    ids.push(model.childSpaces[i])
                parent.childIds = ids
                parent.recallable = model.sceneRecallAvailable
            }
        }
    }
    Repeater {
        model: sceneModel
        delegate: Item {
            Component.onCompleted: { parent.getSceneName = model.name; model.scene.activate() }
        }
    }
}
)",
                      QUrl());
    // `create` returns null when the QML has an error, and the caller owns the result otherwise.
    // The assertion stops the test before the null root is used and prints the engine's message.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    const QVariantList children = root->property("childIds").toList();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children.at(1).toInt(), 5);
    EXPECT_TRUE(root->property("recallable").toBool());
    EXPECT_EQ(root->property("getSceneName").toString(), "Evening");
    // One scene row means one delegate, hence exactly one activation, which reaches the spy
    // through the underlying model.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toUInt(), 21u);
}

} // namespace SceneSpaceModelTestFile

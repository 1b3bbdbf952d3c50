#include "every_page_project.h"
#include "pellin_core/diagnostics.h"
#include "recording_comms.h"
#include "recording_schedule_comms.h"
#include "support/built_path.h"
#include "support/log_capture.h"
#include "touch/active_skin.h"
#include "touch/active_tag_lookup.h"
#include "touch/app_engine.h"
#include "touch/event_display_data_cache.h"
#include "touch/group_object_model.h"
#include "touch/image_cache.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/project_manager.h"
#include "touch/project_model.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/theme_library.h"
#include "touch/touch_project_data.h"
#include "touch/touch_scene.h"
#include "touch/touch_space.h"
#include "touch/v1/context_data.h"

#include <QBuffer>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace AppEngineTestFile {

using namespace Touch;

const QUuid TestThemeUuid = QUuid::fromString(QStringLiteral("{5d6b8f0e-2a41-4c1e-9b7a-3f2d1c0e9a11}"));
const QUuid PlainThemeUuid = QUuid::fromString(QStringLiteral("{7e1f3a20-5b6c-4d8e-9f01-23456789abcd}"));
const QUuid BrokenThemeUuid = QUuid::fromString(QStringLiteral("{8f2a4b31-6c7d-4e9f-8012-3456789abcde}"));
const QUuid StandardThemeUuid = QUuid::fromString(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Root space 1 (with child 2), scenes in both, group 5 in space 1 and a
// group 6 named by space 2 but missing; one tag set (3) with tags 30, 31.
std::unique_ptr<ProjectData> sampleProject(const QUuid& theme = TestThemeUuid)
{
    auto data = std::make_unique<ProjectData>();
    data->rootSpaceId = 1;
    ProjectData::Space root;
    root.name = QStringLiteral("Building");
    root.userNumber = 1;
    root.childSpaceIds = {2};
    root.groupIds = {5};
    root.scenes = {{11, {1, QStringLiteral("Open")}}};
    ProjectData::Space child;
    child.name = QStringLiteral("Lobby");
    child.userNumber = 2;
    child.groupIds = {6};
    child.scenes = {{21, {1, QStringLiteral("Welcome")}}};
    data->spaces = {{1, root}, {2, child}};
    TouchTest::addDownlightsAndSeasons(*data);
    data->theme = {theme, 1};
    data->defaultSkin = 2;
    data->images = {{QUuid::createUuid(), pngBytes()}};
    data->accessCode = QStringLiteral("1234");
    data->scheduleEvents = {{100, ProjectData::EventTarget::Scene, 21, true}};
    return data;
}

class Runtime : public ::testing::Test
{
protected:
    Runtime()
    {
        themes.loadThemeFolder(TestSupport::builtPath(TOUCH_TEST_THEME));
        themes.loadThemeFolder(TestSupport::builtPath(TOUCH_TEST_THEME_PLAIN));
        themes.loadThemeFolder(TestSupport::builtPath(TOUCH_TEST_THEME_BROKEN));
        themes.loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME));
        QObject::connect(&engine, &QQmlEngine::warnings, &engine,
                         [this](const QList<QQmlError>& list) {
                             for (const QQmlError& error : list)
                                 warnings << error.toString();
                         });
    }

    QTemporaryDir cache;
    ThemeLibrary themes{false, cache.path()};
    QQmlEngine engine;
    QStringList warnings;
};

TEST_F(Runtime, AMissingRootSpaceLeavesTheObjectModelsEmptyButFillsTheRest)
{
    ProjectManager manager(themes);
    auto data = sampleProject();
    data->rootSpaceId = NoId;
    manager.setProject(std::move(data));
    EXPECT_EQ(manager.spaceModel().rowCount(), 0);
    EXPECT_EQ(manager.sceneModel().rowCount(), 0);
    EXPECT_EQ(manager.groupModel().rowCount(), 0);
    EXPECT_EQ(manager.tagModel().rowCount(), 2);
    EXPECT_EQ(manager.tagSetModel().rowCount(), 1);
    EXPECT_TRUE(manager.tagSetModel().isTagSetIncluded(3));
    EXPECT_EQ(manager.imageCache()->size(), 1u);
    EXPECT_EQ(manager.projectModel().accessCode(), QStringLiteral("1234"));
    EXPECT_EQ(manager.activeSkin().activeSkin(), 2);
}

TEST_F(Runtime, SpacesComeBeforeTheirChildrenAndMissingGroupsAreSkipped)
{
    ProjectManager manager(themes);
    manager.setProject(sampleProject());
    SpaceObjectModel& spaces = manager.spaceModel();
    ASSERT_EQ(spaces.rowCount(), 2);
    EXPECT_EQ(spaces.index(0).data(SpaceObjectModel::SpaceIdRole).toUInt(), 1u);
    ASSERT_NE(spaces.findSpace(2), nullptr);
    EXPECT_EQ(spaces.findSpace(2)->getParentSpaceId(), 1u);
    // The child's scenes come before the parent's own.
    SceneObjectModel& scenes = manager.sceneModel();
    ASSERT_EQ(scenes.rowCount(), 2);
    EXPECT_EQ(scenes.index(0).data(SceneObjectModel::SceneRole).value<Scene*>()->getId(), 21u);
    EXPECT_EQ(scenes.getSceneSpaceId(21), 2u);
    ASSERT_EQ(manager.groupModel().rowCount(), 1);
    EXPECT_EQ(manager.groupModel().findGroup(6), nullptr);
    EXPECT_EQ(manager.eventDisplayDataCache().displayData(100).name, QStringLiteral("Welcome"));

    manager.clear();
    EXPECT_EQ(spaces.rowCount(), 0);
    EXPECT_EQ(manager.tagModel().rowCount(), 0);
    EXPECT_TRUE(manager.eventDisplayDataCache().displayData(100).name.isEmpty());
}

// The record is built by the desktop, but a space that lists its own parent
// as a child must not send the loader round for ever.
TEST_F(Runtime, ALoopOfChildSpacesIsWalkedOnce)
{
    ProjectManager manager(themes);
    auto data = sampleProject();
    data->spaces[2].childSpaceIds = {1, 2};
    manager.setProject(std::move(data));
    EXPECT_EQ(manager.spaceModel().rowCount(), 2);
    EXPECT_EQ(manager.sceneModel().rowCount(), 2);
    EXPECT_EQ(manager.groupModel().rowCount(), 1);
}

TEST_F(Runtime, RebuildingTheTagModelsLeavesEverythingElse)
{
    ProjectManager manager(themes);
    manager.setProject(sampleProject());
    ProjectData::TagSet other;
    other.id = 4;
    other.name = QStringLiteral("Mode");
    other.tags = {{40, QStringLiteral("Event"), 1}};
    manager.rebuildTagModels({other}, Pellin::Bitvector());
    EXPECT_EQ(manager.tagSetModel().rowCount(), 1);
    EXPECT_EQ(manager.tagSetModel().getTagSetName(4), QStringLiteral("Mode"));
    EXPECT_EQ(manager.tagModel().rowCount(), 1);
    EXPECT_EQ(manager.parentTagSetLookup().tagSetOf(40), 4u);
    EXPECT_FALSE(manager.activeTagLookup().hasTagSet(3));
    EXPECT_EQ(manager.spaceModel().rowCount(), 2);
    EXPECT_EQ(manager.sceneModel().rowCount(), 2);
    EXPECT_EQ(manager.groupModel().rowCount(), 1);
    EXPECT_EQ(manager.activeSkin().activeSkin(), 2);
}

TEST_F(Runtime, AfterResynchronisingNoTagIsActiveUntilTheControllerSays)
{
    ProjectManager manager(themes);
    auto comms = std::make_shared<TouchTest::RecordingComms>();
    manager.activeTagLookup().setCommsInterface(comms);
    manager.setProject(sampleProject());
    emit comms->tagActivated(31);
    ASSERT_EQ(manager.activeTagLookup().activeTag(3), 31u);
    manager.resynchronise();
    EXPECT_EQ(manager.activeTagLookup().activeTag(3), NoId);
    emit comms->tagActivated(30);
    EXPECT_EQ(manager.activeTagLookup().activeTag(3), 30u);
}

class Engine : public Runtime
{
protected:
    Engine()
    {
        container.setSize(QSizeF(800, 480));
        app.setThemeContentContainer(&container);
        app.setCommsInterface(comms, scheduleComms);
    }

    QQuickItem container;
    AppEngine app{engine, themes};
    std::shared_ptr<TouchTest::RecordingComms> comms = std::make_shared<TouchTest::RecordingComms>();
    std::shared_ptr<TouchTest::RecordingScheduleComms> scheduleComms =
        std::make_shared<TouchTest::RecordingScheduleComms>();
};

TEST_F(Engine, StartsWithLowGraphicsAndTheProjectsOrientationUntouched)
{
    EXPECT_EQ(app.projectManager().projectModel().graphicsQuality(), GraphicsQuality::Low);
    EXPECT_FALSE(app.hasProjectContext());
    EXPECT_EQ(app.setOrientation(Orientation::Portrait), Orientation::Portrait);
    EXPECT_EQ(app.projectManager().projectModel().orientation(), Orientation::Landscape);
}

TEST_F(Engine, TheThemeReadsEveryContextPropertyWithoutAWarning)
{
    auto data = sampleProject();
    ASSERT_TRUE(app.setProjectData(data, {}));
    EXPECT_EQ(data, nullptr);
    ASSERT_NE(app.themeContent(), nullptr);
    EXPECT_EQ(app.themeContent()->parentItem(), &container);
    EXPECT_TRUE(app.themeContent()->property("complete").toBool());
    EXPECT_EQ(app.themeContent()->property("sceneCount").toInt(), 2);
    // The module the engine registered: the root space's scene, and the root
    // space, its group and its child space in one list.
    EXPECT_EQ(app.themeContent()->property("rootSceneCount").toInt(), 1);
    EXPECT_EQ(app.themeContent()->property("spaceAndGroupRows").toInt(), 3);
    auto* list = app.themeContent()->property("spaceGroupList").value<QAbstractItemModel*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->index(0, 0).data(269), QVariant(true));
    EXPECT_EQ(list->index(1, 0).data(257).toUInt(), 5u);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    for (const QString& name : V1::ContextData::propertyNames())
        EXPECT_NE(app.projectContext()->contextProperty(name).value<QObject*>(), nullptr) << name.toStdString();
    // The controller is asked for its state once the window shows, and the
    // schedule for the days shown.
    EXPECT_TRUE(comms->sent.contains(QStringLiteral("requestState")));
    EXPECT_TRUE(scheduleComms->sent.join(' ').contains(QStringLiteral("instances")));

    // The theme's orientation override wins once a project shows.
    EXPECT_EQ(app.setOrientation(Orientation::Landscape), Orientation::Portrait);
    EXPECT_EQ(app.projectManager().projectModel().orientation(), Orientation::Portrait);

    // Scenes go out through the comms interface and their state comes back.
    app.sceneObjectModel().activateScene(21);
    EXPECT_EQ(comms->sent.last(), QStringLiteral("scene 21"));
    emit comms->sceneStateChanged(21, SceneState::Active);
    EXPECT_EQ(app.sceneObjectModel().sceneState(21), SceneState::Active);
}

TEST_F(Engine, OneFingerprintOnlyResynchronisesAnEmptyOneAlwaysReloads)
{
    auto data = sampleProject();
    ASSERT_TRUE(app.setProjectData(data, "one"));
    QQuickItem* shown = app.themeContent();
    ASSERT_NE(shown, nullptr);
    emit comms->tagActivated(31);
    QSignalSpy cleared(&app, &AppEngine::qmlComponentCacheCleared);

    auto same = sampleProject();
    EXPECT_TRUE(app.setProjectData(same, "one"));
    EXPECT_NE(same, nullptr) << "an unchanged project's record is not used";
    EXPECT_EQ(app.themeContent(), shown);
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(app.projectManager().activeTagLookup().activeTag(3), NoId);

    auto again = sampleProject();
    EXPECT_TRUE(app.setProjectData(again, {}));
    EXPECT_EQ(cleared.count(), 1);
    auto yetAgain = sampleProject();
    EXPECT_TRUE(app.setProjectData(yetAgain, {}));
    EXPECT_EQ(cleared.count(), 2);
    // Unloading takes the window down before its context.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Engine, AWindowThatIsNoItemLoadsAndShowsNothing)
{
    auto data = sampleProject(PlainThemeUuid);
    EXPECT_TRUE(app.setProjectData(data, {}));
    EXPECT_EQ(app.themeContent(), nullptr);
    EXPECT_TRUE(container.childItems().isEmpty());
    EXPECT_EQ(app.projectManager().sceneModel().rowCount(), 2);
}

TEST_F(Engine, AThemeThatDoesNotCompileFailsAndClearsTheModels)
{
    auto data = sampleProject(BrokenThemeUuid);
    LogCapture log;
    EXPECT_FALSE(app.setProjectData(data, {}));
    EXPECT_EQ(app.themeContent(), nullptr);
    // QML's error text names the theme's window file.
    const std::string failure =
        log.startingWith(LogCategory::System, LogLevel::Terse, "Touch::AppEngine: theme failed to load: ");
    EXPECT_NE(failure.find("ProjectWindow.qml"), std::string::npos) << failure;
    EXPECT_EQ(app.projectManager().sceneModel().rowCount(), 0);
    EXPECT_EQ(app.projectManager().tagModel().rowCount(), 0);

    // A good project afterwards shows as usual.
    auto good = sampleProject();
    EXPECT_TRUE(app.setProjectData(good, {}));
    EXPECT_NE(app.themeContent(), nullptr);
}

TEST_F(Engine, WithoutAContainerNothingLoads)
{
    app.setThemeContentContainer(nullptr);
    auto data = sampleProject();
    EXPECT_FALSE(app.setProjectData(data, {}));
    EXPECT_EQ(app.projectManager().sceneModel().rowCount(), 0);
    app.clearProject();
    EXPECT_FALSE(app.hasProjectContext());
}

TEST_F(Engine, TheBuiltInThemeRunsAProject)
{
    ASSERT_TRUE(themes.contains(StandardThemeUuid));
    auto data = sampleProject(StandardThemeUuid);
    ASSERT_TRUE(app.setProjectData(data, {}));
    ASSERT_NE(app.themeContent(), nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    app.clearProject();
    EXPECT_EQ(app.themeContent(), nullptr);
    EXPECT_EQ(app.projectManager().spaceModel().rowCount(), 0);
}

QStringList g_loggedLines;

void recordLoggedLine(const char* text)
{
    g_loggedLines << QString::fromUtf8(text);
}

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_loggedLines << message;
}

// The theme checks the code itself, so it gets it in clear; no log line may carry it.
TEST_F(Engine, TheAccessCodeReachesTheThemeAndNoLog)
{
    g_loggedLines.clear();
    const Pellin::DebugPrintSink previousSink = Pellin::setDebugPrintSink(recordLoggedLine);
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordMessage);
    LogCapture bus;
    auto data = sampleProject();
    data->accessCode = QStringLiteral("918273");
    data->accessCodeRequired = true;
    const bool loaded = app.setProjectData(data, {});
    app.setAccessCodeEnabled(false);
    app.setAccessCodeEnabled(true);
    QString shown;
    if (loaded)
        shown = app.projectContext()->contextProperty(QStringLiteral("project")).value<QObject*>()->property("accessCode").toString();
    // A project the engine refuses must not leave the code in its message either.
    auto refused = sampleProject();
    refused->accessCode = QStringLiteral("918273");
    app.setThemeContentContainer(nullptr);
    app.setProjectData(refused, {});
    app.clearProject();
    qInstallMessageHandler(previousHandler);
    Pellin::setDebugPrintSink(previousSink);
    for (const LogCapture::Line& line : bus.lines)
        g_loggedLines << QString::fromStdString(line.text);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(shown, QStringLiteral("918273"));
    EXPECT_FALSE(g_loggedLines.isEmpty());
    for (const QString& line : g_loggedLines)
        EXPECT_FALSE(line.contains(QStringLiteral("918273"))) << line.toStdString();
}

} // namespace AppEngineTestFile
